// OpenGL rendering contexts bound to a window's device context.
//
// Contexts run OpenGL 1.1 immediate mode: they are compatibility-profile
// contexts. The layer adds no wait of its own to a swap (swap interval 0):
// pacing belongs to the program's frame loop.
#pragma once

#include "platform/win32/types.h"

// A new context for the device context's window; its pixel format must be
// set. NULL on failure.
HGLRC wglCreateContext(HDC hdc);

// Makes the context current on the device context's window, which must
// have the pixel format the context was made with; with a NULL context makes
// no context current. A context outlives its window: it may be released and
// deleted after the window is gone.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);

BOOL wglDeleteContext(HGLRC hglrc);

// Builds `count` display lists from `listBase` on, one per character code
// from `first`, from the font selected into the device context (a default
// font when none is). Each list draws the glyph's 1-bit bitmap with
// glBitmap at the raster position and advances it by the glyph's advance.
// FALSE when no font could be found or no context is current.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase);
