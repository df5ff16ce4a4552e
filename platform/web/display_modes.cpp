// Display modes in the browser: the page cannot change the screen's mode.
//
// The one mode offered is the canvas's own, 640 x 480 x 32, and it is also
// the current one. Switching to it for full screen (CDS_FULLSCREEN) asks the
// browser for the Fullscreen API on the canvas, which scales the unchanged
// drawing buffer to the screen with its aspect kept. The browser allows that
// only during a user's gesture: the click or key that answered the question
// before. Where it refuses, the switch fails, and the program takes its own
// way for a display that cannot switch. Every other change, and every reset,
// leaves full screen; the display mode itself never changes.
#include "page.h"
#include "platform/win32/display_modes.h"
#include "platform_core/native.h"
#include "platform_decisions/display_mode_match.h"

namespace platform {
namespace {

DisplayMode CanvasMode() {
  DisplayMode mode;
  mode.width = 640;
  mode.height = 480;
  mode.bitsPerPixel = 32;
  mode.bitsPerChannel = 8;
  return mode;
}

// Whether `dm` asks for the one mode: its flagged fields match it.
bool AsksForCanvasMode(const DEVMODEA& dm) {
  const DisplayMode canvas = CanvasMode();
  const int width = (dm.dmFields & DM_PELSWIDTH) ? static_cast<int>(dm.dmPelsWidth) : canvas.width;
  const int height = (dm.dmFields & DM_PELSHEIGHT) ? static_cast<int>(dm.dmPelsHeight) : canvas.height;
  const int bits = (dm.dmFields & DM_BITSPERPEL) ? static_cast<int>(dm.dmBitsPerPel) : canvas.bitsPerPixel;
  return MatchDisplayMode({canvas}, width, height, bits).has_value();
}

void LeaveFullScreen() {
  HomeState& home = state().home;
  if (!home.fullScreen) return;
  home.fullScreen = false;
  page_exit_fullscreen();
}

}  // namespace

namespace native {

DisplayMode CurrentDisplayMode() {
  return CanvasMode();
}

}  // namespace native
}  // namespace platform

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode) {
  if (deviceName != nullptr || modeNum != ENUM_CURRENT_SETTINGS || devMode == nullptr) return FALSE;
  const platform::DisplayMode mode = platform::CanvasMode();
  devMode->dmPelsWidth = static_cast<DWORD>(mode.width);
  devMode->dmPelsHeight = static_cast<DWORD>(mode.height);
  devMode->dmBitsPerPel = static_cast<DWORD>(mode.bitsPerPixel);
  devMode->dmDisplayFrequency = 0;  // the browser does not say
  devMode->dmDisplayFlags = 0;
  devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  if (mode != nullptr && !platform::AsksForCanvasMode(*mode)) return DISP_CHANGE_BADMODE;
  if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
  if (mode == nullptr || !(flags & CDS_FULLSCREEN)) {
    platform::LeaveFullScreen();
    return DISP_CHANGE_SUCCESSFUL;
  }
  platform::HomeState& home = platform::state().home;
  if (home.fullScreen) return DISP_CHANGE_SUCCESSFUL;
  if (!page_request_fullscreen()) return DISP_CHANGE_FAILED;
  home.fullScreen = true;
  return DISP_CHANGE_SUCCESSFUL;
}
