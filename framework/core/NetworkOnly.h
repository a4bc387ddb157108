#pragma once
// Work that the main thread waits for while the web server goes on
// answering its clients: while a NetworkOnly lives, the main loop serves
// the network only, and nothing else of the program moves. The listeners'
// and sockets' activity and their timers (a connection's deadlines) are
// handled, and so are the single-instance listener's (a second start is
// answered at once) and the application's own notifiers (a signal's pipe);
// every other timer sleeps until it is gone (its period put off, so that a
// timer due at every turn does not spin the loop meanwhile) and then runs
// as before, the tick it slept through coming at once; other sockets wait until it is gone, and so does the user's
// input, unless the exemption given names its object (an open's own box).
//
//   fw::Thread page;
//   page.setRun([&copying, &text](fw::Thread&) { text = copying.copy()->Encode(QString()); });
//   fw::runServingTheNetwork(page, [&copying] { return copying.copySome(fw::Clock::microseconds() + 5000); });
#include <functional>

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

namespace fw {

class Thread;

// Whether the event is the user's: the mouse, the keys, a drop, a window's
// close, a file the desktop hands over.
bool isUserInput(QEvent::Type type);
// Whether the object is a listener or a socket, TCP or local, or belongs to one.
bool ofTheNetwork(const QObject* o);

class NetworkOnly : public QObject {
public:
    explicit NetworkOnly(std::function<bool(QObject*)> exempt = nullptr);
    ~NetworkOnly() override;
    NetworkOnly(const NetworkOnly&) = delete;
    NetworkOnly& operator=(const NetworkOnly&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A held timer sleeps: left to fire, one that is due at once (an item
    // view's layout called for later) would come back at every turn of the
    // loop and spin it while the work or a question waits. It keeps its id
    // but is registered for this object instead of its owner, with a period
    // that never comes: a sleeping timer is one this object holds, whatever
    // its type and interval (the dispatcher keeps a coarse one of 20 s or
    // more in whole seconds, so no interval reads back as it was given).
    // Its owner may still stop it meanwhile (by id, which takes it from
    // here); at the end it goes back to its owner with its own period and
    // type, and the tick that came due while it slept comes at once.
    struct Asleep {
        QPointer<QObject> owner;
        int id;
        int interval;
        Qt::TimerType kind;
        QMetaObject::Connection gone;
    };
    void putToSleep(QObject* owner, int id);
    void wakeTheTimers();
    // Whether this object holds the timer (its owner has not stopped it).
    bool holds(int id);
    void letGo(int id);

    std::function<bool(QObject*)> exempt_;
    QList<Asleep> asleep_;
};

// Runs the thread's work and returns once the work has returned, the main
// loop serving only the network meanwhile (NetworkOnly): the user's input
// is kept by the window system and handled afterwards. The work hands its
// result over in what it captured, to be read after the return; its
// updates and error are delivered in the loop meanwhile. What the work
// needs of the main thread's (a copy of what it reads) is made by
// `beforeOnTheMainThread`, called under the same hold until it returns true,
// the network answered between calls, each call returning within a few
// milliseconds (a part of the copy made). Without an application there is
// no loop: the caller just waits.
void runServingTheNetwork(Thread& thread, const std::function<bool()>& beforeOnTheMainThread = nullptr);

} // namespace fw
