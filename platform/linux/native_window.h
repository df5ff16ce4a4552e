// The native SDL window behind a window record (the home's side of
// platform_core/native.h): made, made again and destroyed in
// native_window.cpp and nowhere else.
#pragma once

#include <SDL.h>

#include "platform_core/state.h"

namespace platform {

// The window whose native window has this SDL id, or null.
Window* WindowFromSdlId(Uint32 windowId);

}  // namespace platform
