#include "video.h"

#include <SDL.h>

#include <string>

#include "platform_core/state.h"
#include "report.h"
#include "video_start.h"
#include "x_errors.h"

namespace platform {

bool VideoStarted() {
  return state().home.videoStarted;
}

bool EnsureVideo() {
  HomeState& s = state().home;
  if (s.videoStarted) return true;
  if (s.videoFailed) return false;
  // Close requests come from our own signal handlers; the last window
  // closing is the program's business, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The home's own X error handlers (x_errors.h): installed before SDL's
  // video starts, so that SDL hands them back when it stops, and again
  // after, in place of SDL's own.
  InstallXErrorHandlers();
  // Which driver, and why none started: video_start.h.
  std::string error;
  if (!StartVideoDriver(&error)) {
    s.videoFailed = true;
    ReportLine(error);
    return false;
  }
  InstallXErrorHandlers();
  s.videoStarted = true;
  return true;
}

void StopVideo() {
  HomeState& s = state().home;
  if (!s.videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

}  // namespace platform
