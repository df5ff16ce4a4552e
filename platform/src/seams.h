// Hook points that the test-only target (platform_testing) sets. The program
// never links that target, so for it every hook keeps its default: no
// forced failures, the real clocks, real message boxes, the real display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display_mode_match.h"
#include "platform/types.h"

namespace platform::seams {

struct MessageBoxCall {
  std::string text;
  std::string caption;
  UINT flags = 0;
  HWND owner = nullptr;
};

struct Hooks {
  // Names of calls that must fail ("GetDC", "wglMakeCurrent", ...).
  std::set<std::string> failingCalls;
  // Replaces the real message box when set; returns the button chosen.
  std::function<int(const MessageBoxCall&)> messageBox;
  // Clocks. When perfCounter is set it replaces the monotonic clock.
  std::optional<bool> perfCounterPresent;
  std::int64_t perfFrequency = 0;
  std::function<std::int64_t()> perfCounter;
  std::function<DWORD()> milliseconds;
  // Replaces the display's list of modes and its desktop mode.
  std::optional<std::vector<DisplayMode>> displayModes;
  std::optional<DisplayMode> desktopMode;
  // How long a close signal waits to be answered before a later one ends
  // the process; 0 for the real kCloseGraceSeconds. Read by
  // InstallCloseSignals.
  std::int64_t closeGraceNanoseconds = 0;
  // Called each time WaitMessage is about to block.
  std::function<void()> onWait;
  // Replaces the font mapper when set: the font file for a face and weight,
  // "" when none is installed.
  std::function<std::string(const std::string& face, int weight)> fontFile;
};

Hooks& hooks();

inline bool Fails(const char* call) {
  const auto& failing = hooks().failingCalls;
  return !failing.empty() && failing.count(call) != 0;
}

}  // namespace platform::seams
