// The layer's start and stop, all that a process entry needs.
#pragma once

namespace platform {

// A fresh state (state.h), then the home's own start (native.h).
void Start();
// Destroys the windows left (without calling back into their procedures),
// puts the desktop's display mode back, stops the window system and
// discards the state.
void Stop();

}  // namespace platform
