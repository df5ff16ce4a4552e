/*
 * Lets tests steer and inspect the running home through the state the program itself uses: setters
 * overwrite its fields, and queries read its records or call its own routines.
 */
#include "platform_linux_testing/linux_testing.h"

#include <SDL.h>

#include "close_signals.h"
#include "platform_core/state.h"
#include "platform_linux_glyphs/glyph_bitmaps.h"
#include "process_wide.h"
#include "video.h"

namespace platform::testing {

// The close signals' record is the process's (process_wide.h); like every
// seam, these are for a home that runs, and assert otherwise.
void SetCloseSignalGrace(std::int64_t nanoseconds) {
  state();
  ProcessCloseSignals().graceNanoseconds.store(nanoseconds);
}

bool CloseSignalReceived() {
  state();
  // The qualifier matters: the bare name would find this function first and recurse without end.
  return platform::CloseSignalReceived();
}

bool CloseSignalPending() {
  state();
  return platform::CloseSignalPending();
}

bool StartVideo(std::string* error) {
  if (EnsureVideo()) return true;
  if (error != nullptr) *error = SDL_GetError();
  return false;
}

void* NativeWindowOf(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  // Null means either an unknown handle or a window not yet made natively.
  return window != nullptr ? window->native.sdl : nullptr;
}

bool IsFullScreen(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  return window != nullptr && window->native.fullScreen;
}

void SetFontMapperResult(const std::string& file) {
  // Captures the name by copy, since the mapper outlives this call and the caller's string.
  state().home.fontMapper = [file](const std::string&, int, bool, FontFile* found) {
    if (file.empty()) return false;
    *found = FontFile{};
    found->path = file;
    return true;
  };
}

void UseRealFontMapper() {
  state().home.fontMapper = ResolveFontFile;
}

}  // namespace platform::testing
