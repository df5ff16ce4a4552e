// The Win32 API subset on Windows: the system's own headers.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h before mmsystem.h: the clock's declarations need its types.
#include <mmsystem.h>

#include <cstdint>

// A window another program made, by its id: on Windows an HWND is that id.
// (The layer's homes look the window up: platform/win32/windows.h.)
inline HWND WindowFromNativeId(std::uintptr_t nativeId) {
  return reinterpret_cast<HWND>(nativeId);
}
