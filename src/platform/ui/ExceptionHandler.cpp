#include "platform/ui/ExceptionHandler.h"

#include "platform/rtl/Exceptions.h"

#include <QtGlobal>

namespace korvo {

namespace {
// Never destroyed: a plug-in clears its handler when it is released, which may be as the
// process ends, after the statics of this layer are gone.
ExceptionHandler& handler() {
    static auto* h = new ExceptionHandler();
    return *h;
}
} // namespace

void SetExceptionHandler(ExceptionHandler h) { handler() = std::move(h); }
const ExceptionHandler& CurrentExceptionHandler() { return handler(); }

void HandleCurrentException() noexcept {
    try {
        throw;
    } catch (const EAbort&) {
        // The operation has ended after its message: nothing to show.
    } catch (const std::exception& e) {
        try {
            // A copy: the handler may install another one while it runs.
            const ExceptionHandler h = handler();
            if (h) h(e);
            else qWarning("Unhandled exception: %s", e.what());
        } catch (...) {
            qWarning("The exception handler failed while showing: %s", e.what());
        }
    } catch (...) {
        qWarning("Unhandled exception of an unknown type");
    }
}

bool RunGuardedOk(const std::function<void()>& body) noexcept {
    try {
        body();
        return true;
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

void RunGuarded(const std::function<void()>& body) noexcept { RunGuardedOk(body); }

} // namespace korvo
