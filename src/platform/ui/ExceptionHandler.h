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

// As RunGuarded, and tells whether the body ran to its end (false after an exception,
// the silent abort included), so that the caller can undo what the event began (a
// refused close, a refused exit from a control).
bool RunGuardedOk(const std::function<void()>& body) noexcept;

// Hands the exception being handled (inside a catch block) to the installed handler.
void HandleCurrentException() noexcept;

// A slot that runs its body through the guard: connect(button, &X::clicked, Guarded([=] {...})).
template <typename F>
auto Guarded(F body) {
    return [body = std::move(body)](auto&&... args) { RunGuarded([&] { body(args...); }); };
}

} // namespace korvo
