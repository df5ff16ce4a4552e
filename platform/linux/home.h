// The Linux home's start and stop, all that the process entry needs.
#pragma once

namespace platform {

// A fresh state (state.h), with the close signals caught.
void Start();
// Destroys the windows left (without calling back into their procedures),
// puts the desktop's display mode back, stops SDL's video and discards the
// state.
void Stop();

}  // namespace platform
