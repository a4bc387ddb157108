/*
 * Turns a caught exception into a RuntimeException and hands it to the one handler kept behind a
 * mutex, or to the log when none is set, dropping with a warning whatever either throws.
 */
#include "framework/gui/UnhandledLocal.h"

#include <QMutex>
#include <QtDebug>

namespace fw::local {

namespace {
QMutex gMutex;
UnhandledExceptionHandler gHandler;

void logException(const RuntimeException& e) {
    qWarning().noquote() << e.kind() << ":" << e.message() << "\n" << e.stack().join(QLatin1Char('\n'));
}
} // namespace

UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    QMutexLocker lock(&gMutex);
    std::swap(gHandler, handler);
    return handler;
}

void reportUnhandled(const RuntimeException& e) noexcept {
    UnhandledExceptionHandler handler;
    {
        QMutexLocker lock(&gMutex);
        // Copied so that the handler runs with the mutex free: one that installs another handler
        // would otherwise wait on itself.
        handler = gHandler;
    }
    try {
        if (handler)
            handler(e);
        else
            logException(e);
    } catch (...) {
        qWarning("An exception raised by the unhandled-exception handler was dropped");
    }
}

void deliverException(std::exception_ptr caught) noexcept {
    try {
        // The pointer must not be null: rethrowing an empty one is undefined.
        std::rethrow_exception(caught);
    } catch (const RuntimeException& e) {
        reportUnhandled(e);
    } catch (const std::exception& e) {
        reportUnhandled(RuntimeException(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        reportUnhandled(RuntimeException(QStringLiteral("An unknown exception was raised")));
    }
}

} // namespace fw::local
