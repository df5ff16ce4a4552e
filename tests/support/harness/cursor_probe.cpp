/*
 * Asks the X server, over a connection of its own, for the current cursor image and looks for a
 * pixel that is not fully transparent. An empty result means the image could not be obtained, as
 * distinct from a hidden cursor.
 */
#include "cursor_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace e2e {

std::optional<bool> CursorVisible(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return std::nullopt;
  std::optional<bool> visible;
  int event_base = 0, error_base = 0;
  if (XFixesQueryExtension(display, &event_base, &error_base)) {
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
      // Pixels are 32-bit ARGB in unsigned longs; a hidden cursor is all
      // transparent.
      bool any = false;
      for (unsigned long i = 0; i < static_cast<unsigned long>(image->width) * image->height; ++i) {
        // The shift brings alpha to the low byte: 0x80FF0000 gives 0x80, so even a
        // half-transparent pixel counts as visible.
        any |= (image->pixels[i] >> 24 & 0xff) != 0;
      }
      visible = any;
      XFree(image);
    }
  }
  XCloseDisplay(display);
  return visible;
}

}  // namespace e2e
