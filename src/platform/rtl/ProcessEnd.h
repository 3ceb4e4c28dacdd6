#pragma once
// Whether the process has begun to end (exit, or a return from main).
//
// A plug-in's teardown runs both when the host unloads it and when the process ends with it
// still loaded. At the end of the process the statics made since the plug-in loaded (Qt's
// font and style caches among them) may already be gone, so what needs them cannot be freed
// any more and is left to the process; at an unload everything still exists.

namespace korvo {

// Watches for the end of the process: the exit handlers registered before this call run
// after the mark is set. Call it once the teardown that asks has been registered. This
// layer is a library of its own, so the mark is not set when a plug-in is unloaded alone.
void WatchProcessEnd();

// True once the end of the process has begun (after a WatchProcessEnd).
bool ProcessEnding();

} // namespace korvo
