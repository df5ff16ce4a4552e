// The web home's part of the layer's state (platform_core/state.h): the page
// has one canvas, which is the native window of at most one window record,
// and one WebGL context, which stands behind every GL context record.
#pragma once

#include "platform/win32/types.h"

namespace platform {

struct NativeWindow {
  bool canvas = false;  // this window is drawn on the page's canvas
};

// Every context handle stands for the canvas's one WebGL context: there is
// nothing of the home's per handle.
struct NativeGlContext {};

struct HomeState {
  bool started = false;        // page_start has run
  HWND canvasOwner = nullptr;  // the window whose native window is the canvas
  bool fullScreen = false;     // the browser granted us full screen and we have not left it
  bool contextMade = false;    // the canvas's one WebGL context exists
};

}  // namespace platform
