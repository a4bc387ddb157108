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
//
//   const tvtest::HeldLooks looks(lineOfTheLook);   // the work of that box's line held
//   ...
//   looks.release();
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>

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
    // Its ticks are posted from a thread of its own rather than timed by a
    // timer of the main thread's: an open's gate puts the program's timers
    // to sleep while the open runs, but lets a call posted to the main
    // thread in, as it lets in the box's own input.
    explicit StopClicker(By by = By::Click) : by_(by) {
        since_.start();
        ticker_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(lock_);
            while (!over_) {
                // One tick on its way at a time, so that a main thread held
                // meanwhile counts none, not a heap of them once it is free.
                if (!pending_.exchange(true))
                    QMetaObject::invokeMethod(&context_, [this] { tick(); }, Qt::QueuedConnection);
                changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return over_; });
            }
        });
    }
    ~StopClicker() {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            over_ = true;
        }
        changed_.notify_all();
        ticker_.join();
    }
    StopClicker(const StopClicker&) = delete;
    StopClicker& operator=(const StopClicker&) = delete;
    // The lines of the boxes clicked.
    const QStringList& texts() const { return texts_; }
    // When each of them was seen first, in milliseconds since the clicker
    // was made.
    const QList<qint64>& shownAfterMs() const { return shownAfterMs_; }
    // How often the main thread let the clicker's ticks in: it answered its
    // events meanwhile.
    int ticks() const { return ticks_; }

private:
    void tick() {
        pending_ = false;
        ++ticks_;
        fw::RunningBox* box = shownDiskBox();
        if (!box || box == clicked_)
            return;
        clicked_ = box;
        texts_ << box->text();
        shownAfterMs_ << since_.elapsed();
        if (by_ == By::Click)
            QTest::mouseClick(box->stopButton(), Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    }

    By by_;
    QElapsedTimer since_;
    QList<qint64> shownAfterMs_;
    int ticks_ = 0;
    QPointer<fw::RunningBox> clicked_;
    QStringList texts_;
    // The posted ticks' receiver: those still on their way when the clicker
    // goes go with it.
    QObject context_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool over_ = false;
    std::atomic<bool> pending_{false};
    std::thread ticker_;
};

// What holds the workers until the test lets them go, shared with them
// (they may outlive the test's object).
class HeldWorkers {
public:
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    void release() const {
        {
            const std::lock_guard<std::mutex> lock(state_->lock);
            state_->released = true;
        }
        state_->changed.notify_all();
    }
    // Whether a worker was held.
    bool held() const {
        const std::lock_guard<std::mutex> lock(state_->lock);
        return state_->held;
    }

protected:
    HeldWorkers() = default;
    ~HeldWorkers() { release(); }
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        int seen = 0;
        bool held = false;
        bool released = false;
        // On a worker, with `lock` taken: until the test lets it go.
        void hold(std::unique_lock<std::mutex>& taken) {
            held = true;
            changed.wait(taken, [this] { return released; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class HeldWrites : public HeldWorkers {
public:
    HeldWrites() {
        fw::DiskWorker::beforeChangeForTests = [state = state_] {
            std::unique_lock<std::mutex> lock(state->lock);
            state->hold(lock);
        };
    }
    // Lets the workers go; the seam goes once they are past it (the test
    // waits for what they leave to go first).
    ~HeldWrites() {
        release();
        fw::DiskWorker::beforeChangeForTests = nullptr;
    }
};

// The work of run() whose box's line is `line` held where it begins, as a
// disk that does not answer holds it, until the test lets it go: its
// `nth` (from 1) such work, or every one with 0.
class HeldLooks : public HeldWorkers {
public:
    explicit HeldLooks(const QString& line, int nth = 0) {
        fw::DiskWorker::beforeWorkForTests = [state = state_, line, nth](const QString& what) {
            if (what != line)
                return;
            std::unique_lock<std::mutex> lock(state->lock);
            if (nth > 0 && ++state->seen != nth)
                return;
            state->hold(lock);
        };
    }
    ~HeldLooks() {
        release();
        fw::DiskWorker::beforeWorkForTests = nullptr;
    }
};

} // namespace tvtest
