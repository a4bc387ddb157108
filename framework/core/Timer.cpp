#include "framework/core/Timer.h"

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

CallLater callLater(int ms, std::function<void()> f) {
    if (ms < 0)
        ms = 0;
    auto* timer = new QTimer;
    // Freed with the application if its loop ends before the call has run.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        timer->setParent(QCoreApplication::instance());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f = std::move(f)]() mutable {
        // Take f out first: it is released when this call returns, not when the
        // timer object is eventually deleted.
        std::function<void()> call = std::move(f);
        f = nullptr;
        timer->deleteLater();
        runGuarded(call);
    });
    timer->start(ms);
    return CallLater(timer);
}

} // namespace fw
