// Display modes of the primary display: EnumDisplaySettingsA and
// ChangeDisplaySettingsA for every home.
//
// The core reads the DEVMODEA, matches it against the modes the state's
// display-mode source offers (sources.h, display_mode_match.h) and keeps the
// switched mode (State::switchedMode); the home shows the program's full
// screen in that mode or takes it away again (native.h). A forced failure
// (seams.h) refuses every change before anything is looked at.
#include "platform/win32/display_modes.h"

#include <optional>

#include "platform_core/current_display_mode.h"
#include "platform_core/native.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"
#include "platform_core_decisions/display_mode_match.h"

namespace platform {
namespace {

// The desktop's mode comes back; always possible.
void RestoreDesktop() {
  native::RestoreDesktopDisplayMode();
  state().switchedMode.reset();
}

}  // namespace

std::optional<DisplayMode> KnownDisplayMode() {
  State& s = state();
  if (s.switchedMode) return s.switchedMode;
  return s.sources.displayModes.desktop();
}

DisplayMode CurrentDisplayMode() {
  return KnownDisplayMode().value_or(DisplayMode{});
}

}  // namespace platform

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode) {
  if (deviceName != nullptr || modeNum != ENUM_CURRENT_SETTINGS || devMode == nullptr) return FALSE;
  const auto current = platform::KnownDisplayMode();
  if (!current) return FALSE;
  // The caller's header (dmSize, dmDriverExtra) stays as it was. A refresh
  // rate of 0 is the display's default, as Windows reports an unknown one.
  devMode->dmPelsWidth = static_cast<DWORD>(current->width);
  devMode->dmPelsHeight = static_cast<DWORD>(current->height);
  devMode->dmBitsPerPel = static_cast<DWORD>(current->bitsPerPixel);
  devMode->dmDisplayFrequency = static_cast<DWORD>(current->refreshRate);
  devMode->dmDisplayFlags = 0;
  devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  using namespace platform;
  if (seams::Fails(seams::Call::ChangeDisplaySettingsA)) return DISP_CHANGE_FAILED;
  const bool test = (flags & CDS_TEST) != 0;
  if (mode == nullptr) {
    // Back to the desktop's mode, which can always be done.
    if (!test) RestoreDesktop();
    return DISP_CHANGE_SUCCESSFUL;
  }
  const auto current = KnownDisplayMode();
  if (!current) return DISP_CHANGE_FAILED;
  const DisplayRequest request = RequestFromDevMode(*mode, *current);
  if (flags & CDS_RESET) {
    const auto desktop = state().sources.displayModes.desktop();
    if (desktop && MatchDisplayRequest({*desktop}, request)) {
      if (!test) RestoreDesktop();
      return DISP_CHANGE_SUCCESSFUL;
    }
  }
  const auto granted = MatchDisplayRequest(state().sources.displayModes.offered(), request);
  if (!granted) return DISP_CHANGE_BADMODE;
  if (test) return DISP_CHANGE_SUCCESSFUL;
  // A refusal changes nothing: the mode the display was in stays.
  if (!native::SwitchDisplayMode(*granted)) return DISP_CHANGE_FAILED;
  state().switchedMode = granted;
  return DISP_CHANGE_SUCCESSFUL;
}
