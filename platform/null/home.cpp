// The null home's part of the layer's start and stop (platform_core/native.h),
// and its module: no process around it to name.
#include "gl_display.h"
#include "platform_core/native.h"

namespace platform::native {

void Start() {}

void Stop() {
  RestoreDesktopDisplayMode();
  for (auto& [id, window] : state().windows) DestroyWindow(window);
  StopGlDisplay();
}

std::string ProgramFile() {
  return {};
}

}  // namespace platform::native
