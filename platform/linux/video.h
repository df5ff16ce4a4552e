// The display connection: SDL's video subsystem, started by the first call
// that needs it.
#pragma once

namespace platform {

// Starts SDL's video subsystem once. When no display can be reached it says
// so once, in one line on standard error, and every later call returns false
// at once.
bool EnsureVideo();
bool VideoStarted();
void StopVideo();

}  // namespace platform
