// Alerts, confirmations and error texts.
#include <mutex>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "framework/core/Exceptions.h"
#include "util/SharedDialogs.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

// Runs f on the main thread and waits for it; an exception it raises is
// carried back to the caller's thread.
void onMainThread(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    std::exception_ptr failure;
    // Qt hands the call over and back through its event queue and a
    // semaphore of its own, which the thread sanitizer cannot see: this lock,
    // passed before the call is posted, held while it runs and passed again
    // after it, shows the sanitizer the same order.
    std::mutex called;
    { const std::lock_guard<std::mutex> posting(called); }
    QMetaObject::invokeMethod(
        app,
        [&f, &failure, &called] {
            const std::lock_guard<std::mutex> running(called);
            try {
                f();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    { const std::lock_guard<std::mutex> returned(called); }
    if (failure)
        std::rethrow_exception(failure);
}

bool offMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

} // namespace

bool ShowAlert(const QString& message, const QString& explanation, QWidget* parent) {
    // A window belongs to the main thread: a call from another thread has none.
    QWidget* owner = offMainThread() ? nullptr : parent;
    bool escaped = false;
    onMainThread([&] { escaped = SharedDialogs::Installed().Alert(message, explanation, owner); });
    return escaped;
}

int ShowConfirm(const QString& message, const QString& explanation, QWidget* parent, const QString& okCaption) {
    QWidget* owner = offMainThread() ? nullptr : parent;
    int answer = 0;
    onMainThread([&] { answer = SharedDialogs::Installed().Confirm(message, explanation, owner, okCaption); });
    return answer;
}

QString ExceptionStr(const fw::RuntimeException& e) {
    QString text;
    if (dynamic_cast<const fw::NilObjectException*>(&e))
        text = QStringLiteral("Nil Object");
    else if (dynamic_cast<const fw::OutOfBoundsException*>(&e))
        text = QStringLiteral("Out of Bounds");
    else if (dynamic_cast<const fw::TypeMismatchException*>(&e))
        text = QStringLiteral("Type Mismatch");
    else if (e.message().isEmpty())
        text = QStringLiteral("Runtime");
    if (!e.message().isEmpty())
        text += QLatin1Char(' ') + e.message();
    return text;
}

QString OutOfMemoryReason() { return QStringLiteral("It is too large to open in this computer's memory."); }

} // namespace tv::GeneralU
