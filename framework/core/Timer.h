#pragma once
// Timers that run an action on the main loop: off, once, or at every period.
// The action never lets an exception into Qt's event loop; whatever it throws
// goes to the application-wide handler (Unhandled.h).
#include <functional>

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace fw {

class Timer : public QObject {
    Q_OBJECT
public:
    // The codes are the run modes scripts and stored settings use: 0, 1, 2.
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* parent = nullptr);
    // A timer with its period, action and mode set in one go (Off leaves it
    // waiting to be armed).
    Timer(int periodMs, Mode mode, std::function<void()> action, QObject* parent = nullptr);
    ~Timer() override;

    // Milliseconds between firings; 1000 by default. Changing the period of a
    // running timer starts its countdown again. A negative period raises
    // InvalidArgumentException.
    int period() const { return period_; }
    void setPeriod(int ms);

    // Single arms the timer to fire once, one period from now; after firing it
    // is Off again. Multiple fires at every period until set Off. Setting either
    // again while it runs starts the countdown anew, so several requests before
    // a firing give one firing. Off stops it.
    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // Starts the countdown of a running timer anew; an Off timer stays off.
    void reset();

    // Arms an Off timer to fire once; one already counting down keeps its
    // time, so that a stream of requests is answered a period after the first.
    void fireOnceSoon() {
        if (mode_ == Mode::Off)
            setMode(Mode::Single);
    }

    // Called on the main loop at each firing. The timer may be re-armed,
    // stopped or deleted from inside its own action.
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    // A timer whose firings never change anyone's work (a caret's blink):
    // the windows' look at their unsaved changes does not wake for it.
    bool leavesWorkAlone() const { return leavesWorkAlone_; }
    void setLeavesWorkAlone(bool on) { leavesWorkAlone_ = on; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void fire();

    // The timer is this object's own timer event rather than a QTimer of its
    // own: one object, no connection to make. Documents and controls make
    // several timers each and most never run.
    QBasicTimer timer_;
    int period_ = 1000;
    Mode mode_ = Mode::Off;
    bool leavesWorkAlone_ = false;
    std::function<void()> action_;
};

// The handle of a pending callLater; copies refer to the same call.
class CallLater {
public:
    CallLater() = default;
    // Drops the call if it has not run yet; harmless afterwards.
    void cancel();
    // True until the call has run or been cancelled.
    bool isPending() const;

private:
    friend CallLater callLater(int ms, std::function<void()> f);
    explicit CallLater(QTimer* timer) : timer_(timer) {}
    QPointer<QTimer> timer_;
};

// Runs f once on the event loop of the calling thread (the main loop, in
// practice) about ms milliseconds from now. The call owns itself and f until f
// has run (so f may keep what it needs alive), and frees both afterwards. The
// handle may be ignored. Exceptions from f go to the application-wide handler.
CallLater callLater(int ms, std::function<void()> f);

// Starts timer (at its interval, or at ms milliseconds) so that a start that
// runs out of memory leaves nothing behind: Qt hands the loop the timer's tick
// before it notes the tick on the timer, and a note that finds no memory
// would leave the loop firing for the timer after it is gone. Such a start
// raises std::bad_alloc with the timer stopped and unknown to the loop.
void startTimer(QTimer& timer);
void startTimer(QTimer& timer, int ms);

} // namespace fw
