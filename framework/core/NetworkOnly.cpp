#include "framework/core/NetworkOnly.h"

#include <algorithm>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimerEvent>

#include "framework/core/Thread.h"

namespace fw {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::FileOpen:
        return true;
    default:
        return false;
    }
}

bool ofTheNetwork(const QObject* o) {
    for (; o; o = o->parent())
        if (o->inherits("QTcpServer") || o->inherits("QAbstractSocket") || o->inherits("QLocalServer") ||
            o->inherits("QLocalSocket"))
            return true;
    return false;
}

namespace {

// A notifier the application object holds itself: the pipe its signal
// handlers write to, so that a signal ends the program meanwhile.
bool ofTheApplication(const QObject* o) {
    return o && o->inherits("QSocketNotifier") && o->parent() == QCoreApplication::instance();
}

} // namespace

NetworkOnly::NetworkOnly(std::function<bool(QObject*)> exempt) : exempt_(std::move(exempt)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

NetworkOnly::~NetworkOnly() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    wakeTheTimers();
}

bool NetworkOnly::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::SockAct || type == QEvent::SockClose)
        return !ofTheNetwork(watched) && !ofTheApplication(watched);
    if (type != QEvent::Timer && !isUserInput(type))
        return false;
    if (type == QEvent::Timer && ofTheNetwork(watched))
        return false;
    // A timer asleep under a hold: its period never comes, and it goes
    // back to its owner when that hold ends.
    if (type == QEvent::Timer && dynamic_cast<NetworkOnly*>(watched))
        return true;
    if (exempt_ && exempt_(watched))
        return false;
    if (type == QEvent::Timer)
        putToSleep(watched, static_cast<QTimerEvent*>(event)->timerId());
    return true;
}

namespace {

// The period of a sleeping timer: a week.
constexpr qint64 kAsleep = 7 * 24 * 3600 * 1000LL;

} // namespace

bool NetworkOnly::holds(int id) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    const QList<QAbstractEventDispatcher::TimerInfo> mine = dispatcher->registeredTimers(this);
    return std::any_of(mine.begin(), mine.end(), [id](const auto& t) { return t.timerId == id; });
}

void NetworkOnly::letGo(int id) {
    asleep_.removeIf([id](const Asleep& a) { return a.id == id; });
    if (holds(id))
        QAbstractEventDispatcher::instance()->unregisterTimer(id);
}

void NetworkOnly::putToSleep(QObject* owner, int id) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(owner)) {
        if (t.timerId != id)
            continue;
        if (dispatcher->unregisterTimer(id)) {
            // An id met before was stopped by its owner since, and may
            // have come back for a timer started anew.
            for (const Asleep& a : asleep_)
                if (a.id == id)
                    disconnect(a.gone);
            asleep_.removeIf([id](const Asleep& a) { return a.id == id; });
            dispatcher->registerTimer(id, kAsleep, Qt::VeryCoarseTimer, this);
            // An owner's own timers go as it is destroyed, but only those
            // registered for it: one asleep here goes with it all the same.
            const QMetaObject::Connection gone =
                connect(owner, &QObject::destroyed, this, [this, id] { letGo(id); });
            asleep_.append({owner, id, t.interval, t.timerType, gone});
        }
        return;
    }
}

void NetworkOnly::wakeTheTimers() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (const Asleep& a : std::exchange(asleep_, {})) {
        disconnect(a.gone);
        // One its owner stopped (or stopped and started anew) is its owner's.
        if (!dispatcher || !a.owner || !holds(a.id))
            continue;
        dispatcher->unregisterTimer(a.id);
        dispatcher->registerTimer(a.id, a.interval, a.kind, a.owner);
        // The tick it slept through: the round that came due during the
        // hold runs right after it, not a whole period later; not once its
        // owner has stopped it meanwhile.
        QMetaObject::invokeMethod(a.owner, [owner = a.owner, id = a.id] {
            QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
            if (!owner || !d)
                return;
            const QList<QAbstractEventDispatcher::TimerInfo> timers = d->registeredTimers(owner);
            if (std::none_of(timers.begin(), timers.end(), [id](const auto& t) { return t.timerId == id; }))
                return;
            QTimerEvent tick(id);
            QCoreApplication::sendEvent(owner, &tick);
        }, Qt::QueuedConnection);
    }
    // Nothing stays registered for this object once it is gone.
    if (dispatcher)
        dispatcher->unregisterTimers(this);
}

void runServingTheNetwork(Thread& thread, const std::function<bool()>& beforeOnTheMainThread) {
    if (!QCoreApplication::instance()) {
        while (beforeOnTheMainThread && !beforeOnTheMainThread()) {
        }
        thread.start();
        thread.wait();
        return;
    }
    QEventLoop loop;
    QObject::connect(&thread, &Thread::finished, &loop, &QEventLoop::quit);
    const NetworkOnly only;
    while (beforeOnTheMainThread && !beforeOnTheMainThread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    thread.start();
    // The loop ends early when the application is asked to end: the work
    // is waited for all the same.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread.wait();
}

} // namespace fw
