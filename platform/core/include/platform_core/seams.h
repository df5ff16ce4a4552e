// Hook points that the test-only target (platform_testing) sets, for the
// core and its home alike. They live in the state (state.h), so a reset
// clears them. The program never links that
// target, so for it every hook keeps its default: no forced failures, the
// real clocks, real message boxes, the real display.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/types.h"
#include "platform_core/seam_types.h"
#include "platform_decisions/display_mode_match.h"

namespace platform::seams {

using Call = platform::testing::Call;
using MessageBoxCall = platform::testing::MessageBoxCall;

struct Hooks {
  std::bitset<static_cast<size_t>(Call::Count)> failing;
  // Replaces the real message box when set; returns the button chosen.
  std::function<int(const MessageBoxCall&)> messageBox;
  // Told of every box as it is about to be shown, real or scripted.
  std::function<void(const MessageBoxCall&)> onMessageBox;
  // Clocks. When perfCounterPresent is set it replaces the monotonic clock.
  std::optional<bool> perfCounterPresent;
  std::int64_t perfFrequency = 0;
  std::function<std::int64_t()> perfCounter;
  std::function<DWORD()> milliseconds;
  // Replaces the display's list of modes and its desktop mode.
  std::optional<std::vector<DisplayMode>> displayModes;
  std::optional<DisplayMode> desktopMode;
  // Called each time WaitMessage is about to block.
  std::function<void()> onWait;
};

// Whether a test asked this call to fail.
bool Fails(Call call);

}  // namespace platform::seams
