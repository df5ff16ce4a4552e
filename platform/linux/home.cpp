// The Linux home's part of the layer's start and stop (platform_core/native.h).
#include <csignal>

#include "close_signals.h"
#include "platform_core/native.h"
#include "platform_linux_glyphs/glyph_bitmaps.h"
#include "process_wide.h"
#include "signal_disposition.h"
#include "video.h"

namespace platform::native {

void Start() {
  HomeState& home = state().home;
  home.fontMapper = ResolveFontFile;
  PrepareForForks();
  InstallCloseSignals();
  // Xlib writes to the X socket without asking the kernel to spare the
  // process SIGPIPE: a server that dies while a request is being sent would
  // kill the program before Xlib could call the home's I/O error handler
  // (x_errors.h), which says that the connection was lost and exits with 1.
  // The program writes nothing else that needs the signal.
  home.brokenPipeBefore = IgnoreSignal(SIGPIPE);
}

void Stop() {
  // The backstop for every way out: the desktop's display mode comes back
  // and the display guardian ends, whether or not the program's own
  // teardown got that far.
  RestoreDesktopDisplayMode();
  // Leftover windows go without calling back into objects that may be gone.
  for (auto& [id, window] : state().windows) DestroyWindow(window);
  StopVideo();
  RestoreSignal(SIGPIPE, state().home.brokenPipeBefore);
  StopRecordingCloseSignals();
}

}  // namespace platform::native
