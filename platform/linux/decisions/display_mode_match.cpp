#include "platform_decisions/display_mode_match.h"

namespace platform {

std::optional<DisplayMode> MatchDisplayMode(const std::vector<DisplayMode>& offered, int width, int height,
                                            int bitsPerPixel) {
  std::optional<DisplayMode> best;
  for (const DisplayMode& mode : offered) {
    if (mode.width != width || mode.height != height || mode.bitsPerPixel != bitsPerPixel) continue;
    // 32 bits a pixel means true colour, not some other packing of 32 bits.
    if (bitsPerPixel == 32 && mode.bitsPerChannel != 8) continue;
    // The first of equal refresh rates wins.
    if (!best || mode.refreshRate > best->refreshRate) best = mode;
  }
  return best;
}

}  // namespace platform
