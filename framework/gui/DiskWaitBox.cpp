// The box over a wait for a disk.
#include "framework/gui/DiskWaitBox.h"

#include <memory>

#include "framework/core/DiskWorker.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"

namespace fw {

namespace {

class BoxWait : public DiskWorker::Wait {
public:
    BoxWait(const QString& what, int delayMs) : box_(what, [] {}) {
        box_.setObjectName(QStringLiteral("DiskRunningBox"));
        box_.showAfter(delayMs, RunningBox::ShowAt::Time);
    }

    bool until(const std::function<bool()>& ready) override {
        while (!stopped() && !ready())
            // A wake from the worker posts to the box, which wakes the loop
            // whatever lets the box's events through.
            box_.poll(QEventLoop::WaitForMoreEvents);
        return !stopped();
    }

    void wake() override { QMetaObject::invokeMethod(&box_, [] {}, Qt::QueuedConnection); }

private:
    // A write under another work's box (a print's file) stops with that work.
    bool stopped() const {
        return box_.stopAsked() || RunningBox::anyStopAsked() || Application::terminationSignalled();
    }

    RunningBox box_;
};

} // namespace

void DiskWaitBox::install(std::function<int()> delayMs) {
    DiskWorker::setWaitMaker([delayMs = std::move(delayMs)](const QString& what) -> std::unique_ptr<DiskWorker::Wait> {
        return std::make_unique<BoxWait>(what, delayMs ? delayMs() : 1000);
    });
}

void DiskWaitBox::uninstall() { DiskWorker::setWaitMaker({}); }

} // namespace fw
