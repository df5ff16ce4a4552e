// A display mode as the layer records it: what the display-mode sources
// offer, what ChangeDisplaySettingsA switches to and EnumDisplaySettingsA
// reports. Beside the decisions, which match modes, so that the decisions and
// the core both see it.
#pragma once

namespace platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;    // storage per pixel: 32 for 8-bit channels in 32-bit pixels
  int bitsPerChannel = 0;  // 8 for the usual true-colour modes
  int refreshRate = 0;     // Hz, 0 when unknown
  int index = -1;          // the window system's own number for the mode

  // Every field, the refresh rate and the window system's number too.
  bool operator==(const DisplayMode& o) const {
    return width == o.width && height == o.height && bitsPerPixel == o.bitsPerPixel &&
           bitsPerChannel == o.bitsPerChannel && refreshRate == o.refreshRate && index == o.index;
  }
  bool operator!=(const DisplayMode& o) const { return !(*this == o); }
};

}  // namespace platform
