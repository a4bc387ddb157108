#pragma once
// The application-wide report of exceptions that nothing caught. Qt's event
// loop must never see an exception: every place where Qt calls into our code (a
// timer's action, a thread's update, an event handler) runs that code through
// runGuarded or hands what it caught to reportUnhandled, which passes it to one
// settable handler. The application object installs a handler that shows the
// error report; the default writes the kind, message and stack to the log.
#include <exception>
#include <functional>

#include "framework/core/Exceptions.h"

namespace fw {

using UnhandledExceptionHandler = std::function<void(const RuntimeException&)>;

// Installs the handler and returns the one it replaces. An empty handler puts
// the default (a qWarning of kind, message and stack) back. May be called from
// any thread; the handler runs on the thread that reports.
UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Passes the exception to the current handler. Never throws: an exception
// raised by the handler itself is logged and dropped.
void reportUnhandled(const RuntimeException& e) noexcept;

// Passes a caught exception to `handler`, or to the application-wide handler
// when `handler` is empty. A RuntimeException arrives with its own kind; any
// other std::exception as a RuntimeException carrying its what() text; anything
// else as a RuntimeException saying that an unknown exception was raised.
void deliverException(std::exception_ptr caught, const UnhandledExceptionHandler& handler = {}) noexcept;

// Runs f; whatever it throws goes to the application-wide handler.
void runGuarded(const std::function<void()>& f) noexcept;

} // namespace fw
