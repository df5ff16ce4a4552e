// Mapping SDL's keys to virtual-key codes: a pure decision of the Linux
// home, tested with a table.
#pragma once

#include <SDL_keycode.h>

#include "platform/win32/types.h"

namespace platform {

// The virtual-key code of a key, 0 for keys without one.
UINT VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
