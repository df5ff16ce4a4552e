// The null home's display: one mode, 1024 x 768 in 32-bit true colour at
// 60 Hz, unless a test offers others (platform_testing's OfferDisplayModes).
// Full screen is a record: a pop-up made while a mode is switched is shown
// in it until the desktop's mode comes back.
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

// Full-screen windows follow the switched mode by themselves (their client
// area is the mode's: native_window.cpp), and pop-ups made from now on are
// shown in it.
bool SwitchDisplayMode(const DisplayMode&) {
  return true;
}

void RestoreDesktopDisplayMode() {
  for (auto& [id, window] : state().windows) window.native.fullScreen = false;
}

}  // namespace platform::native
