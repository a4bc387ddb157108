#pragma once
// A disk that does not answer, for tests of the windows' writes: the worker
// of a write held where it would change the file (fw::DiskWorker's seam),
// as such a disk holds it, until the test lets it go; and a click on Stop in
// each box of the disk's wait that shows (or Escape to it), from the events
// the main thread answers while it waits.
//
//   const tvtest::HeldWrites held;          // from now on, until it goes
//   fw::DiskWaitBox::install([] { return 50; });
//   { const tvtest::StopClicker clicker; save(); boxTexts = clicker.texts(); }
//   held.release();
//   EXPECT_SOON(nothingLeftBesideTheFile());   // the worker is past the seam
#include <condition_variable>
#include <memory>
#include <mutex>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "framework/core/DiskWorker.h"
#include "framework/gui/RunningBox.h"

namespace tvtest {

// The box of a disk's wait on the screen, or null.
inline fw::RunningBox* shownDiskBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("DiskRunningBox") && w->isVisible())
            return static_cast<fw::RunningBox*>(w);
    return nullptr;
}

class StopClicker {
public:
    // Escape stops the box as Stop does: a press that began the command
    // (a menu's on the canvas) keeps the mouse's events with its widget.
    enum class By { Click, Escape };
    explicit StopClicker(By by = By::Click) {
        QObject::connect(&timer_, &QTimer::timeout, [this, by] {
            fw::RunningBox* box = shownDiskBox();
            if (!box || box == clicked_)
                return;
            clicked_ = box;
            texts_ << box->text();
            if (by == By::Click)
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        timer_.start(10);
    }
    // The lines of the boxes clicked.
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QPointer<fw::RunningBox> clicked_;
    QStringList texts_;
};

class HeldWrites {
public:
    HeldWrites() {
        fw::DiskWorker::beforeChangeForTests = [state = state_] {
            std::unique_lock<std::mutex> lock(state->lock);
            state->changed.wait(lock, [&] { return state->released; });
        };
    }
    // Lets the workers go; the seam goes once they are past it (the test
    // waits for what they leave to go first).
    ~HeldWrites() {
        release();
        fw::DiskWorker::beforeChangeForTests = nullptr;
    }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;
    void release() const {
        {
            const std::lock_guard<std::mutex> lock(state_->lock);
            state_->released = true;
        }
        state_->changed.notify_all();
    }

private:
    // Shared with the workers it holds, which may outlive it.
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace tvtest
