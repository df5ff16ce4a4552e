// The native SDL window behind a window record: made, made again and
// destroyed here and nowhere else.
#pragma once

#include "state.h"

namespace platform {

// Makes the native window, with the GL attributes of `format` when given.
// Nothing when it exists already.
bool MakeNativeWindow(Window& w, const PIXELFORMATDESCRIPTOR* format);
// Makes the native window for an OpenGL pixel format. A native window made
// earlier without a GL visual is destroyed and made again, because on X11 a
// window's visual is fixed when it is made.
bool MakeNativeGlWindow(Window& w, const PIXELFORMATDESCRIPTOR& format);
void DestroyNativeWindow(Window& w);

// Fits a decorated window's outer size and position to the requested ones
// once the window manager has reported its frame; until then (and with no
// window manager at all) it does nothing and may be called again.
void FitFrame(Window& w);
// Client area in pixels (the drawable size where the display scales).
void ClientSize(const Window& w, int* width, int* height);

}  // namespace platform
