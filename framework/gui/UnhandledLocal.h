#pragma once
// Stand-in for the application-wide report of uncaught exceptions until the
// core layer's report is available to this layer. Same shape as that report:
// one settable handler, a default that logs kind, message and stack.
#include <exception>
#include <functional>

#include "framework/core/Exceptions.h"

namespace fw::local {

using UnhandledExceptionHandler = std::function<void(const RuntimeException&)>;

// Installs the handler and returns the one it replaces; empty restores the default.
UnhandledExceptionHandler setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Passes the exception to the current handler. Never throws.
void reportUnhandled(const RuntimeException& e) noexcept;

// Converts whatever was caught to a RuntimeException and reports it.
void deliverException(std::exception_ptr caught) noexcept;

} // namespace fw::local
