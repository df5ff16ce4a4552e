// Display modes in the browser: the page cannot change the screen's mode.
//
// The one mode offered is the canvas's own, 640 x 480 x 32, and it is also
// the current one (the real sources, native.h's RealDisplayModes). Switching to it for full screen (CDS_FULLSCREEN) asks the
// browser for the Fullscreen API on the canvas, which scales the unchanged
// drawing buffer to the screen with its aspect kept. The browser allows that
// only during a user's gesture: the click or key that answered the question
// before. Where it refuses, the switch fails, and the program takes its own
// way for a display that cannot switch. Every other change, and every reset,
// leaves full screen; the display mode itself never changes.
#include <optional>
#include <vector>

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

// The mode the page is in: the desktop's, as the sources say (sources.h).
DisplayMode CurrentMode() {
  return state().sources.displayModes.desktop().value_or(DisplayMode{});
}

// Whether `dm` asks for an offered mode: its flagged fields match one, the
// current mode's values standing for the fields it leaves out.
bool AsksForOfferedMode(const DEVMODEA& dm) {
  const DisplayMode current = CurrentMode();
  const int width = (dm.dmFields & DM_PELSWIDTH) ? static_cast<int>(dm.dmPelsWidth) : current.width;
  const int height = (dm.dmFields & DM_PELSHEIGHT) ? static_cast<int>(dm.dmPelsHeight) : current.height;
  const int bits = (dm.dmFields & DM_BITSPERPEL) ? static_cast<int>(dm.dmBitsPerPel) : current.bitsPerPixel;
  return MatchDisplayMode(state().sources.displayModes.offered(), width, height, bits).has_value();
}

void LeaveFullScreen() {
  HomeState& home = state().home;
  if (!home.fullScreen) return;
  home.fullScreen = false;
  page_exit_fullscreen();
}

}  // namespace

DisplayModes native::RealDisplayModes() {
  DisplayModes modes;
  modes.desktop = [] { return std::optional<DisplayMode>(CanvasMode()); };
  modes.offered = [] { return std::vector<DisplayMode>{CanvasMode()}; };
  return modes;
}

namespace native {

DisplayMode CurrentDisplayMode() {
  return CurrentMode();
}

}  // namespace native
}  // namespace platform

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode) {
  if (deviceName != nullptr || modeNum != ENUM_CURRENT_SETTINGS || devMode == nullptr) return FALSE;
  const platform::DisplayMode mode = platform::CurrentMode();
  if (mode.width == 0) return FALSE;
  devMode->dmPelsWidth = static_cast<DWORD>(mode.width);
  devMode->dmPelsHeight = static_cast<DWORD>(mode.height);
  devMode->dmBitsPerPel = static_cast<DWORD>(mode.bitsPerPixel);
  devMode->dmDisplayFrequency = 0;  // the browser does not say
  devMode->dmDisplayFlags = 0;
  devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  if (mode != nullptr && !platform::AsksForOfferedMode(*mode)) return DISP_CHANGE_BADMODE;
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
