/*
 * Picks the offered display mode that serves a settings request. RequestFromDevMode turns a
 * DEVMODEA into a complete request, the current mode filling the fields it leaves unset;
 * MatchDisplayRequest then drops modes of the wrong refresh rate and leaves size and depth to
 * MatchDisplayMode. An empty result means that no offered mode fits.
 */
#include "platform_core_decisions/display_mode_match.h"

#include <algorithm>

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

DisplayRequest RequestFromDevMode(const DEVMODEA& dm, const DisplayMode& current) {
  DisplayRequest r{current.width, current.height, current.bitsPerPixel, 0};
  if (dm.dmFields & DM_PELSWIDTH) r.width = static_cast<int>(dm.dmPelsWidth);
  if (dm.dmFields & DM_PELSHEIGHT) r.height = static_cast<int>(dm.dmPelsHeight);
  if (dm.dmFields & DM_BITSPERPEL) r.bitsPerPixel = static_cast<int>(dm.dmBitsPerPel);
  // Rates 0 and 1 mean the hardware's default in a DEVMODEA, so they leave refreshRate at 0, which
  // MatchDisplayRequest takes as any rate.
  if ((dm.dmFields & DM_DISPLAYFREQUENCY) && dm.dmDisplayFrequency > 1) {
    r.refreshRate = static_cast<int>(dm.dmDisplayFrequency);
  }
  return r;
}

std::optional<DisplayMode> MatchDisplayRequest(std::vector<DisplayMode> offered, const DisplayRequest& r) {
  if (r.refreshRate != 0) {
    offered.erase(std::remove_if(offered.begin(), offered.end(),
                                 [&](const DisplayMode& m) {
                                   // Modes of unknown rate (0) stay as a fallback: at one size and
                                   // depth, a request for 60 keeps 0 and 60 out of 0, 60 and 75,
                                   // and the higher, 60, wins.
                                   return m.refreshRate != 0 && m.refreshRate != r.refreshRate;
                                 }),
                  offered.end());
  }
  return MatchDisplayMode(offered, r.width, r.height, r.bitsPerPixel);
}

}  // namespace platform
