// The Linux home's part of the layer's start and stop (platform_core/native.h).
#include "close_signals.h"
#include "display.h"
#include "platform_core/native.h"
#include "video.h"

namespace platform::native {

void Start() {
  InstallCloseSignals();
}

void Stop() {
  RestoreDesktopMode();
  // Leftover windows go without calling back into objects that may be gone.
  for (auto& [id, window] : state().windows) DestroyWindow(window);
  StopVideo();
}

}  // namespace platform::native
