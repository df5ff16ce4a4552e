// Hook points that the test-only target (platform_testing) sets. They live in
// the state (state.h), so a reset clears them. The program never links that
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
#include "platform_decisions/display_mode_match.h"
#include "platform_linux/seam_types.h"

namespace platform::seams {

using Call = platform::testing::Call;
using MessageBoxCall = platform::testing::MessageBoxCall;

struct Hooks {
  std::bitset<static_cast<size_t>(Call::Count)> failing;
  // Told of each call of the failable list as it is made, before it acts.
  std::function<void(Call)> onCall = [](Call) {};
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
  // How long a close signal waits to be answered before a later one ends
  // the process; 0 for the real kCloseGraceSeconds (close_signals.h).
  std::int64_t closeGraceNanoseconds = 0;
  // Called each time WaitMessage is about to block.
  std::function<void()> onWait;
};

// Tells the observer of the call, and whether a test asked it to fail.
bool Fails(Call call);

}  // namespace platform::seams
