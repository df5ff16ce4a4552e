// The Win32 API subset the framework and the program are written against.
//
// On Linux and in the browser these declarations are implemented by the
// layer's portable core (platform/core) over one home: platform/linux (SDL2,
// fontconfig, FreeType) or platform/web (the page, WebGL). Names, types,
// constants and signatures follow the Windows API wherever the framework or
// the program relies on them, so that on Windows this header is replaced by
// the system's own (platform/windows) and nothing above it changes.
//
// Where the layer supports less than the call it stands for, the declaration
// says so; misuse beyond that asserts in debug builds.
#pragma once

#include "platform/win32/clock.h"
#include "platform/win32/display_modes.h"
#include "platform/win32/gdi.h"
#include "platform/win32/keys.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/module.h"
#include "platform/win32/types.h"
#include "platform/win32/wgl.h"
#include "platform/win32/windows.h"
