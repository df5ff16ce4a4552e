// The null home's display: one mode, 1024 x 768 in 32-bit true colour at
// 60 Hz, unless a test offers others (platform_testing's OfferDisplayModes).
// Full screen is a record: pop-ups follow the switched mode.
#include "platform_core/native.h"

namespace platform::native {

namespace {

constexpr DisplayMode kDesktop{1024, 768, 32, 8, 60, 0};

}  // namespace

DisplayModes RealDisplayModes() {
  DisplayModes modes;
  modes.desktop = []() -> std::optional<DisplayMode> { return kDesktop; };
  modes.offered = [] { return std::vector<DisplayMode>{kDesktop}; };
  return modes;
}

bool SwitchDisplayMode(const DisplayMode&) {
  for (auto& [id, window] : state().windows) {
    if (window.native.made && (window.style & WS_POPUP)) window.native.fullScreen = true;
  }
  return true;
}

void RestoreDesktopDisplayMode() {
  for (auto& [id, window] : state().windows) window.native.fullScreen = false;
}

}  // namespace platform::native
