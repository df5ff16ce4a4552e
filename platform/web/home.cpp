// The web home's part of the layer's start and stop (platform_core/native.h).
#include "page.h"
#include "platform_core/native.h"

namespace platform::native {

void Start() {
  // The activation is reported to the window once its canvas is shown.
  page_start(web::kKeyDown, web::kKeyUp, web::kActivation, web::kFullScreenLeft);
  state().home.started = true;
}

void Stop() {
  HomeState& home = state().home;
  if (!home.started) return;
  // Leaves our full screen (the desktop's display mode never changed),
  // takes the page's listeners away and the canvas off the page; the
  // records stay for the core.
  RestoreDesktopDisplayMode();
  page_stop();
  home.canvasOwner = nullptr;
  for (auto& [id, window] : state().windows) window.native = NativeWindow{};
}

}  // namespace platform::native
