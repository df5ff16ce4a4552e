// The null home's EGL display, for the files of the home beside
// gl_context.cpp: what a window's end and the home's stop let go of.
#pragma once

#include "platform_core/state.h"

namespace platform {

// Destroys the window's pbuffer, if it has one; a context current on it
// keeps drawing into it until released (EGL's rule).
void DestroyWindowSurface(Window& window);
// Releases the current context and terminates the display, which frees
// every context and surface left; the next context initialises it again.
void StopGlDisplay();

}  // namespace platform
