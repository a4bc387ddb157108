#include "framework/core/Timer.h"

#include <memory>
#include <new>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

#include "framework/core/Exceptions.h"
#include "framework/core/Unhandled.h"

namespace fw {

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::Timer(int periodMs, Mode mode, std::function<void()> action, QObject* parent) : Timer(parent) {
    setPeriod(periodMs);
    setAction(std::move(action));
    setMode(mode);
}

Timer::~Timer() = default;

void Timer::setPeriod(int ms) {
    if (ms < 0)
        throw InvalidArgumentException(QStringLiteral("A timer's period cannot be negative (%1 ms).").arg(ms));
    period_ = ms;
    if (timer_.isActive())
        timer_.start(ms, this); // a running timer counts the new period from now
}

void Timer::setMode(Mode mode) {
    mode_ = mode;
    switch (mode) {
    case Mode::Off:
        timer_.stop();
        break;
    case Mode::Single:
    case Mode::Multiple:
        timer_.start(period_, this);
        break;
    }
}

void Timer::reset() {
    if (mode_ != Mode::Off)
        timer_.start(period_, this);
}

void Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    fire();
}

void Timer::fire() {
    if (mode_ == Mode::Single) {
        timer_.stop();
        mode_ = Mode::Off; // before the action, which may arm it again
    }
    // A copy: the action may replace itself or delete this timer.
    const std::function<void()> action = action_;
    runGuarded(action);
}

void CallLater::cancel() {
    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
        timer_.clear();
    }
}

bool CallLater::isPending() const {
    return timer_ && timer_->isActive();
}

namespace {

// A single-shot timer that makes its call itself, with no connection: Qt
// does not give back the call's block when a connection cannot have its
// memory, and the call would keep what it holds (a document's paragraphs)
// for good.
class LaterTimer final : public QTimer {
public:
    explicit LaterTimer(std::function<void()> f) : call_(std::move(f)) { setSingleShot(true); }

protected:
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != timerId()) {
            QTimer::timerEvent(e);
            return;
        }
        stop();
        // Take the call out first: it is released when it returns, not when
        // the timer object is eventually deleted.
        const std::function<void()> call = std::exchange(call_, nullptr);
        deleteLater();
        runGuarded(call);
    }

private:
    std::function<void()> call_;
};

} // namespace

CallLater callLater(int ms, std::function<void()> f) {
    if (ms < 0)
        ms = 0;
    // Held here until the application holds it.
    auto made = std::make_unique<LaterTimer>(std::move(f));
    // Freed with the application if its loop ends before the call has run.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        made->setParent(QCoreApplication::instance());
    // A timer the loop could not take goes with its call (and what it holds).
    startTimer(*made, ms);
    return CallLater(made.release());
}

namespace {

template <typename Start>
void startForgettingOnFailure(QTimer& timer, Start start) {
    try {
        start();
    } catch (...) {
        // The loop may know the tick already: it forgets it before the
        // failure goes on, so that no tick outlives the timer.
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(timer.thread()))
            loop->unregisterTimers(&timer);
        throw std::bad_alloc();
    }
}

} // namespace

void startTimer(QTimer& timer) {
    startForgettingOnFailure(timer, [&] { timer.start(); });
}

void startTimer(QTimer& timer, int ms) {
    startForgettingOnFailure(timer, [&] { timer.start(ms); });
}

} // namespace fw
