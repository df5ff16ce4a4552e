// Matching a requested display mode against the modes a display offers: a
// pure decision, kept apart from any window system so it can be tested with
// a table.
#pragma once

#include <optional>
#include <vector>

#include "platform/win32/display_modes.h"
#include "platform_core_decisions/display_mode.h"

namespace platform {

// The offered mode of exactly the requested size at `bitsPerPixel` (32 also
// requires 8 bits a channel), preferring the highest refresh rate; none
// when the display offers no such mode.
std::optional<DisplayMode> MatchDisplayMode(const std::vector<DisplayMode>& offered, int width, int height,
                                            int bitsPerPixel);

// What a DEVMODEA asks for: the fields it flags, the current mode's values
// for the others. A flagged refresh rate of 0 or 1 means the default (0).
struct DisplayRequest {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;  // 0: any
};
DisplayRequest RequestFromDevMode(const DEVMODEA& mode, const DisplayMode& current);

// The offered mode that meets a request: MatchDisplayMode among the modes of
// the requested refresh rate, or of an unknown one, which may be it.
std::optional<DisplayMode> MatchDisplayRequest(std::vector<DisplayMode> offered,
                                               const DisplayRequest& request);

}  // namespace platform
