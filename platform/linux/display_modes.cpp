// Display modes of the primary display over SDL's display-mode API.
//
// Only display 0 is known. SDL changes the screen's mode only while a
// full-screen window in that mode is shown, and puts the desktop mode back
// when the window leaves full screen. So a granted mode is recorded here and
// applied to the pop-up window made for it (display.h), and restoring the
// desktop takes those windows out of full screen.
#include "platform/win32/display_modes.h"

#include <SDL.h>

#include "display.h"
#include "display_guardian.h"
#include "platform_core/native.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"
#include "platform_decisions/display_mode_match.h"
#include "video.h"

namespace platform {
namespace {

int PopCount(Uint32 v) {
  int n = 0;
  for (; v != 0; v &= v - 1) ++n;
  return n;
}

DisplayMode FromSdl(const SDL_DisplayMode& m, int index) {
  DisplayMode mode;
  mode.width = m.w;
  mode.height = m.h;
  // Storage per pixel: RGB888 has 24 bits of colour in 32-bit pixels.
  mode.bitsPerPixel = SDL_BYTESPERPIXEL(m.format) * 8;
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_PixelFormatEnumToMasks(m.format, &bpp, &r, &g, &b, &a) == SDL_TRUE) {
    mode.bitsPerChannel = PopCount(r);
  }
  mode.refreshRate = m.refresh_rate;
  mode.index = index;
  return mode;
}

SDL_DisplayMode ToSdl(const DisplayMode& mode) {
  SDL_DisplayMode m{};
  // SDL's own record of a real mode; a mode from the test seam's list only
  // describes itself.
  if (!state().hooks.displayModes && mode.index >= 0 && SDL_GetDisplayMode(0, mode.index, &m) == 0) return m;
  m.w = mode.width;
  m.h = mode.height;
  m.refresh_rate = mode.refreshRate;
  if (mode.bitsPerPixel == 32 && mode.bitsPerChannel == 8) {
    m.format = SDL_PIXELFORMAT_RGB888;
  } else if (mode.bitsPerPixel == 16) {
    m.format = SDL_PIXELFORMAT_RGB565;
  }
  return m;
}

// Whether showing `mode` full screen changes the screen's mode at all.
bool ChangesTheMode(const DisplayMode& mode) {
  const auto desktop = DesktopDisplayMode();
  return !desktop || !(*desktop == mode) || desktop->refreshRate != mode.refreshRate;
}

std::optional<DisplayMode> KnownCurrentMode() {
  if (state().home.switchedMode) return state().home.switchedMode;
  return DesktopDisplayMode();
}

}  // namespace

std::optional<DisplayMode> DesktopDisplayMode() {
  const auto& hooked = state().hooks.desktopMode;
  if (hooked) return hooked;
  if (!EnsureVideo()) return std::nullopt;
  SDL_DisplayMode m{};
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return std::nullopt;
  return FromSdl(m, -1);
}

std::vector<DisplayMode> OfferedDisplayModes() {
  const auto& hooked = state().hooks.displayModes;
  if (hooked) return *hooked;
  std::vector<DisplayMode> modes;
  if (!EnsureVideo()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(FromSdl(m, i));
  }
  return modes;
}

DisplayMode native::CurrentDisplayMode() {
  return KnownCurrentMode().value_or(DisplayMode{});
}

void ApplySwitchedMode(Window& window) {
  const auto& switched = state().home.switchedMode;
  SDL_Window* sdl = window.native.sdl;
  if (sdl == nullptr || !switched) return;
  // A real change of mode is guarded, whichever way the program ends:
  // display_guardian.h.
  if (!state().hooks.displayModes && ChangesTheMode(*switched)) StartDisplayGuardian(sdl);
  const SDL_DisplayMode m = ToSdl(*switched);
  // A mode the window system refuses leaves the window as it was: the
  // grant stands, as it would have on a display that accepted it.
  SDL_SetWindowDisplayMode(sdl, &m);
  SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
  window.native.fullScreen = true;
}

void RestoreDesktopMode() {
  State& s = state();
  for (auto& [id, window] : s.windows) {
    // Once video has stopped, SDL has destroyed the windows itself.
    NativeWindow& n = window.native;
    if (n.fullScreen && n.sdl != nullptr && VideoStarted()) SDL_SetWindowFullscreen(n.sdl, 0);
    n.fullScreen = false;
  }
  // Put back by us: the guardian has nothing left to do.
  StopDisplayGuardian();
  s.home.switchedMode.reset();
}

}  // namespace platform

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode) {
  if (deviceName != nullptr || modeNum != ENUM_CURRENT_SETTINGS || devMode == nullptr) return FALSE;
  const auto current = platform::KnownCurrentMode();
  if (!current) return FALSE;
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
    // Back to the desktop mode, which can always be done.
    if (!test) RestoreDesktopMode();
    return DISP_CHANGE_SUCCESSFUL;
  }
  const auto current = KnownCurrentMode();
  if (!current) return DISP_CHANGE_FAILED;
  const DisplayRequest request = RequestFromDevMode(*mode, *current);
  if (flags & CDS_RESET) {
    const auto desktop = DesktopDisplayMode();
    if (desktop && MatchDisplayRequest({*desktop}, request)) {
      if (!test) RestoreDesktopMode();
      return DISP_CHANGE_SUCCESSFUL;
    }
  }
  const auto granted = MatchDisplayRequest(OfferedDisplayModes(), request);
  if (!granted) return DISP_CHANGE_BADMODE;
  if (test) return DISP_CHANGE_SUCCESSFUL;
  state().home.switchedMode = granted;
  // Full-screen windows already made follow the new mode.
  for (auto& [id, window] : state().windows) {
    if (window.native.fullScreen) ApplySwitchedMode(window);
  }
  return DISP_CHANGE_SUCCESSFUL;
}
