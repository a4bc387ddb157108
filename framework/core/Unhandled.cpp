#include "framework/core/Unhandled.h"

#include "framework/core/MemoryBudget.h"
#include "framework/core/MemoryReserve.h"

#include <mutex>
#include <new>

#include <QtDebug>

namespace fw {

namespace {

std::mutex handlerMutex;
UnhandledExceptionHandler currentHandler;

void logException(const RuntimeException& e) {
    qWarning().noquote() << QStringLiteral("Unhandled %1 (error %2): %3\n  %4")
                                .arg(e.kind())
                                .arg(e.errorNumber())
                                .arg(e.message(), e.stack().join(QStringLiteral("\n  ")));
}

UnhandledExceptionHandler handlerNow() {
    std::lock_guard<std::mutex> lock(handlerMutex);
    return currentHandler;
}

// Calls the handler with the exception; a failure of the handler is logged,
// together with what it was reporting, so neither is lost.
void callHandler(const UnhandledExceptionHandler& handler, const RuntimeException& e) noexcept {
    try {
        if (handler)
            handler(e);
        else
            logException(e);
    } catch (const std::exception& inner) {
        try {
            logException(e);
            qWarning().noquote() << "The error handler itself failed:" << QString::fromUtf8(inner.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            logException(e);
            qWarning("The error handler itself failed with an unknown exception.");
        } catch (...) {
        }
    }
}

} // namespace

UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    std::swap(currentHandler, handler);
    return handler;
}

void reportUnhandled(const RuntimeException& e) noexcept {
    UnhandledExceptionHandler handler;
    try {
        handler = handlerNow();
    } catch (...) {
    }
    callHandler(handler, e);
}

void deliverException(std::exception_ptr caught, const UnhandledExceptionHandler& handler) noexcept {
    if (!caught)
        return;
    const auto deliver = [&](const RuntimeException& e) {
        if (handler)
            callHandler(handler, e);
        else
            reportUnhandled(e);
    };
    try {
        try {
            std::rethrow_exception(caught);
        } catch (const RuntimeException& e) {
            deliver(e);
        } catch (const std::bad_alloc&) {
            // The reserve goes back and the work is kept before the words
            // are made and shown; the user reads what happened, not the
            // exception's name.
            outOfMemory();
            deliver(OutOfMemoryException(QStringLiteral("There was not enough memory for what was asked.")));
        } catch (const std::exception& e) {
            deliver(RuntimeException(QString::fromUtf8(e.what())));
        } catch (...) {
            deliver(RuntimeException(QStringLiteral("An unknown exception was raised.")));
        }
    } catch (...) {
        // Building the report failed (out of memory): nothing more can be done
        // than to keep the exception away from the event loop.
    }
}

void runGuarded(const std::function<void()>& f) noexcept {
    try {
        if (f)
            f();
    } catch (...) {
        deliverException(std::current_exception());
    }
}

} // namespace fw
