// The box over a wait for a disk.
#include "framework/gui/DiskWaitBox.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include <QWidget>

#include "framework/core/Clock.h"
#include "framework/core/DiskWorker.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"

namespace fw {

namespace {

// How long a wait lets no event in before its box is made: a disk that
// answers (nearly every save) ends the wait before, so that nothing of the
// program runs in the middle of its save, and the main thread is never held
// past half the hold the program's watch reports.
constexpr int kQuietMs = 200;

// The name each such box goes by.
const QString kBoxName = QStringLiteral("DiskRunningBox");

class BoxWait : public DiskWorker::Wait {
public:
    BoxWait(const QString& what, int delayMs) : what_(what), delayMs_(delayMs), begun_(Clock::microseconds()) {}

    bool until(const std::function<bool()>& ready) override {
        if (!box_) {
            const int quiet = std::min(kQuietMs, delayMs_);
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::microseconds(qint64(quiet * 1e3 - (Clock::microseconds() - begun_)));
            while (!stopped() && !ready()) {
                std::unique_lock<std::mutex> lock(lock_);
                if (!changed_.wait_until(lock, deadline, [this] { return woken_; }))
                    break;
                woken_ = false;
            }
            if (stopped() || ready())
                return !stopped();
            makeBox();
        }
        while (!stopped() && !ready())
            // A wake from the worker posts to the box, which wakes the loop
            // whatever lets the box's events through.
            box_->poll(QEventLoop::WaitForMoreEvents);
        return !stopped();
    }

    void setShare(double share) override {
        share_ = share;
        if (box_)
            box_->setProgress(int(share * 100));
    }

    void wake() override {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            woken_ = true;
        }
        changed_.notify_all();
        if (RunningBox* box = shown_.load())
            QMetaObject::invokeMethod(box, [] {}, Qt::QueuedConnection);
    }

private:
    void makeBox() {
        // Work that tells how far it is shows it on the box's bar.
        box_.emplace(what_, [] {}, share_ >= 0 ? RunningBox::Bar::Shown : RunningBox::Bar::None);
        if (share_ >= 0)
            box_->setProgress(int(share_ * 100));
        box_->setObjectName(kBoxName);
        const int waited = int((Clock::microseconds() - begun_) / 1e3);
        box_->showAfter(std::max(delayMs_ - waited, 0), RunningBox::ShowAt::Time);
        shown_ = &*box_;
    }

    // A write under another work's box (a print's file) stops with that work.
    bool stopped() const {
        return (box_ && box_->stopAsked()) || RunningBox::anyStopAsked() || Application::terminationSignalled();
    }

    QString what_;
    int delayMs_;
    double share_ = -1;   // none told
    double begun_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool woken_ = false;
    std::optional<RunningBox> box_;
    std::atomic<RunningBox*> shown_{nullptr};
};

} // namespace

void DiskWaitBox::install(std::function<int()> delayMs) {
    DiskWorker::setWaitMaker([delayMs = std::move(delayMs)](const QString& what) -> std::unique_ptr<DiskWorker::Wait> {
        return std::make_unique<BoxWait>(what, delayMs ? delayMs() : 1000);
    });
}

void DiskWaitBox::uninstall() { DiskWorker::setWaitMaker({}); }

bool DiskWaitBox::holds(const QObject* o) {
    for (; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window()->objectName() == kBoxName;
    return false;
}

} // namespace fw
