#pragma once
// The one road of exceptions raised in the library's event handlers: the handler that
// the library installs (its error dialog) shows them; the silent abort is swallowed.
// Nothing unwinds through the Qt event loop.
#include <exception>
#include <functional>

namespace korvo {

using ExceptionHandler = std::function<void(const std::exception&)>;

void SetExceptionHandler(ExceptionHandler handler);
const ExceptionHandler& CurrentExceptionHandler();

// Runs an event handler; an exception goes to the installed handler (or, without one,
// to the log), the silent abort to nobody.
void RunGuarded(const std::function<void()>& body) noexcept;

} // namespace korvo
