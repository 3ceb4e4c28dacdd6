#include "platform/rtl/ProcessEnd.h"

#include <cstdlib>

namespace korvo {

namespace {

bool g_ending = false;

void markEnding() { g_ending = true; }

} // namespace

void WatchProcessEnd() {
    // The exit handlers run in the reverse order of their registration: this one before
    // everything registered until now. It is registered with this library, so an unload of
    // a plug-in does not run it.
    std::atexit(markEnding);
}

bool ProcessEnding() { return g_ending; }

} // namespace korvo
