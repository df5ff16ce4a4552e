// The web home's part of the layer's state (platform_core/state.h): the page
// has one canvas, which is the native window of at most one window record.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win32/types.h"

namespace platform {

struct NativeWindow {
  bool canvas = false;  // this window is drawn on the page's canvas
  bool gl = false;      // its WebGL context exists
};

struct HomeState {
  bool started = false;       // page_start has run
  HWND canvasOwner = nullptr; // the window whose native window is the canvas
  bool fullScreen = false;    // the browser granted us full screen and we have not left it
  bool contextMade = false;   // the canvas's one WebGL context exists
  // The rendering-context handles given out, each with the device context
  // it was made for; all of them stand for the canvas's one context.
  std::map<std::uintptr_t, HDC> contexts;
};

}  // namespace platform
