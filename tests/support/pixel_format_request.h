// The pixel format the tests ask for: RGBA, 32 colour bits and a 16-bit
// depth buffer (what the program asks for), with `flags` (a window's
// double-buffered format unless told otherwise).
#pragma once

#include "platform/win32.h"

inline PIXELFORMATDESCRIPTOR PixelFormatRequest(DWORD flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL |
                                                                PFD_DOUBLEBUFFER) {
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = flags;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cDepthBits = 16;
  return request;
}
