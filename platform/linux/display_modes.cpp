// Display 0's modes over SDL's display-mode API: the real display-mode source
// (native.h's RealDisplayModes) and the home's full screen (native.h). The core
// answers EnumDisplaySettingsA and ChangeDisplaySettingsA and keeps the
// switched mode (platform/core/display_modes.cpp).
//
// SDL changes the screen's mode only while a full-screen window in that mode
// is shown, and puts the desktop mode back when the window leaves full
// screen. So a switch is applied to the pop-up windows made for it
// (display_modes.h), and restoring the desktop takes those windows out of full
// screen.
#include "display_modes.h"

#include <SDL.h>

#include <optional>
#include <vector>

#include "display_guardian.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_core_decisions/display_mode.h"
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
  // SDL's own record of the mode when its number names this very mode; any
  // other mode only describes itself.
  if (mode.index >= 0 && SDL_GetDisplayMode(0, mode.index, &m) == 0 && FromSdl(m, mode.index) == mode) {
    return m;
  }
  m = SDL_DisplayMode{};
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

// Whether showing a window full screen in `mode` really changes the screen's
// mode: SDL switches to the closest mode the screen has, which may well be
// the one it is in.
bool ChangesTheScreen(const SDL_DisplayMode& mode) {
  SDL_DisplayMode closest{}, desktop{};
  if (SDL_GetClosestDisplayMode(0, &mode, &closest) == nullptr) return false;  // SDL leaves it as it is
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return true;                // unknown: guard it
  return closest.w != desktop.w || closest.h != desktop.h || closest.refresh_rate != desktop.refresh_rate ||
         closest.format != desktop.format;
}

}  // namespace

DisplayModes native::RealDisplayModes() {
  DisplayModes modes;
  modes.desktop = []() -> std::optional<DisplayMode> {
    if (!EnsureVideo()) return std::nullopt;
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return std::nullopt;
    return FromSdl(m, -1);
  };
  modes.offered = [] {
    std::vector<DisplayMode> offered;
    if (!EnsureVideo()) return offered;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(0, i, &m) == 0) offered.push_back(FromSdl(m, i));
    }
    return offered;
  };
  return modes;
}

void ShowInDisplayMode(Window& window, const DisplayMode& mode) {
  SDL_Window* sdl = window.native.sdl;
  if (sdl == nullptr) return;
  const SDL_DisplayMode m = ToSdl(mode);
  // A real change of mode is guarded, whichever way the program ends:
  // display_guardian.h.
  if (ChangesTheScreen(m)) StartDisplayGuardian(sdl);
  // A mode the window system refuses leaves the window as it was: the
  // grant stands, as it would have on a display that accepted it.
  SDL_SetWindowDisplayMode(sdl, &m);
  SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
  window.native.fullScreen = true;
}

namespace native {

bool SwitchDisplayMode(const DisplayMode& mode) {
  // Full-screen windows already made follow the new mode; the pop-ups made
  // later are shown in it when they are made (native_window.cpp). So the
  // window system is asked now only where such a window is shown. SDL
  // refuses a mode for which the screen has none as large, before it changes
  // anything: that is looked at first, so a refusal leaves every window as
  // it was.
  std::vector<Window*> fullScreen;
  for (auto& [id, window] : state().windows) {
    if (window.native.fullScreen && window.native.sdl != nullptr) fullScreen.push_back(&window);
  }
  SDL_DisplayMode requested = ToSdl(mode), closest{};
  if (!fullScreen.empty() && SDL_GetClosestDisplayMode(0, &requested, &closest) == nullptr) return false;
  for (Window* window : fullScreen) ShowInDisplayMode(*window, mode);
  return true;
}

void RestoreDesktopDisplayMode() {
  for (auto& [id, window] : state().windows) {
    // Once video has stopped, SDL has destroyed the windows itself.
    NativeWindow& n = window.native;
    if (n.fullScreen && n.sdl != nullptr && VideoStarted()) SDL_SetWindowFullscreen(n.sdl, 0);
    n.fullScreen = false;
  }
  // Put back by us: the guardian has nothing left to do.
  StopDisplayGuardian();
}

}  // namespace native
}  // namespace platform
