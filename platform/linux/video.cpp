#include "video.h"

#include <SDL.h>
#include <errno.h>

#include <cstdio>
#include <string>

#include "state.h"

namespace platform {
namespace {

// Why SDL could not start: the reason in words, for one line of output.
std::string NoDisplayReason() {
  const char* display = SDL_getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "no display is available (DISPLAY is not set)";
  return std::string("cannot connect to ") + display;
}

void ReportNoDisplay(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
}

}  // namespace

bool VideoStarted() {
  return state().videoStarted;
}

bool EnsureVideo() {
  State& s = state();
  if (s.videoStarted) return true;
  if (s.videoFailed) return false;
  // Close requests come from our own signal handlers; the last window
  // closing is the program's business, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Without a Wayland session only X11 is worth trying (probing Wayland
  // would print its own complaint); an explicit SDL_VIDEODRIVER wins.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    s.videoFailed = true;
    ReportNoDisplay(NoDisplayReason());
    return false;
  }
  // SDL falls back to its headless drivers when no display answers; a
  // program nobody can see must not run on one unless it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool headless =
      driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (headless && (requested == nullptr || SDL_strcasecmp(requested, driver) != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoFailed = true;
    ReportNoDisplay("no display is available (DISPLAY is not set)");
    return false;
  }
  s.videoStarted = true;
  return true;
}

void StopVideo() {
  State& s = state();
  if (!s.videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

}  // namespace platform
