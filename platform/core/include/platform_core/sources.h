// Where the layer takes what a test must control from: the clocks, the
// message boxes, the display's modes and the wait for events. A fresh state
// starts with the home's real sources (native.h's RealClocks and the three
// after it); the test seams (platform_testing) replace one of them to
// control it. The layer only ever calls the source it has, and never asks
// which one that is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/types.h"
#include "platform_core_decisions/display_mode.h"

namespace platform {

// QueryPerformanceFrequency, QueryPerformanceCounter and timeGetTime.
struct Clocks {
  // Counts per second; false (and 0) when there is no counter.
  std::function<bool(std::int64_t* frequency)> frequency;
  // The counter's reading; false (and 0) when it cannot be read.
  std::function<bool(std::int64_t* count)> counter;
  // Milliseconds, wrapping every 2^32.
  std::function<DWORD()> milliseconds;
};

// The display's modes as the display-mode calls see them.
struct DisplayModes {
  // The mode the display is in when nothing is switched; none when it cannot
  // be known (no display).
  std::function<std::optional<DisplayMode>()> desktop;
  // Every mode the display offers.
  std::function<std::vector<DisplayMode>()> offered;
};

// A message box as it was asked for.
struct MessageBoxCall {
  std::string text;
  std::string caption;
  UINT flags = 0;
  HWND owner = nullptr;
};

struct Sources {
  Clocks clocks;
  // Shows a box (its text and caption already defaulted) and returns the
  // button chosen, 0 when it could not be shown.
  std::function<int(const MessageBoxCall&)> messageBox;
  DisplayModes displayModes;
  // Blocks until an event may have arrived, briefly: WaitMessage translates
  // and looks again, so a spurious return is harmless and a long one is not.
  std::function<void()> waitForEvents;
};

}  // namespace platform
