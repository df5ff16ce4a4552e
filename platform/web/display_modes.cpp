// Display modes in the browser: the real display-mode source (native.h's
// RealDisplayModes) and the home's full screen over the Fullscreen API
// (native.h). The core answers EnumDisplaySettingsA and ChangeDisplaySettingsA
// and keeps the switched mode (platform/core/display_modes.cpp). The page
// cannot change the screen's mode.
//
// The one mode offered is the canvas's own, and it is also the desktop's:
// the canvas's drawing size (as the program's page gives it until a window
// is shown on it, then the size the window asks for) at 32 bits a pixel, as
// WebGL draws. Switching to it asks the browser for the Fullscreen API on
// the canvas, which scales the unchanged drawing buffer to the screen with
// its aspect kept. The browser allows that only during a user's gesture: the
// click or key that answered the question before. Where it refuses, the
// switch fails, and the program takes its own way for a display that cannot
// switch. Back to the desktop's mode leaves full screen. Whether the full
// screen is ours is the home's (HomeState::fullScreen); the page only reports
// its changes.
#include <optional>
#include <vector>

#include "page.h"
#include "platform_core/native.h"
#include "platform_core_decisions/display_mode.h"

namespace platform {
namespace {

DisplayMode CanvasMode() {
  DisplayMode mode;
  page_canvas_size(&mode.width, &mode.height);
  mode.bitsPerPixel = 32;
  mode.bitsPerChannel = 8;
  return mode;
}

}  // namespace

DisplayModes native::RealDisplayModes() {
  DisplayModes modes;
  modes.desktop = [] { return std::optional<DisplayMode>(CanvasMode()); };
  modes.offered = [] { return std::vector<DisplayMode>{CanvasMode()}; };
  return modes;
}

namespace native {

// The one mode offered is the canvas's, so the mode asked for is that one.
bool SwitchDisplayMode(const DisplayMode&) {
  HomeState& home = state().home;
  if (home.fullScreen) return true;
  if (!page_request_fullscreen()) return false;
  home.fullScreen = true;
  return true;
}

void RestoreDesktopDisplayMode() {
  HomeState& home = state().home;
  if (!home.fullScreen) return;
  home.fullScreen = false;
  page_exit_fullscreen();
}

}  // namespace native
}  // namespace platform
