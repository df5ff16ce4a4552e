// Pure decisions of the layer: no window system, no state, tested with
// tables.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/types.h"

namespace platform {

// The pixel formats the layer offers for a display whose pixels have
// `displayBitsPerPixel` bits of storage, in the order of their 1-based index.
std::vector<PIXELFORMATDESCRIPTOR> OfferedPixelFormats(int displayBitsPerPixel);

// The 1-based index of the offered format closest to `request`, or 0 when no
// offered format draws to a window with OpenGL in the requested pixel type
// and buffering. Closeness: colour bits first, then depth bits (enough
// before closest), then the fewest unrequested extra buffers.
int ChoosePixelFormatFrom(const std::vector<PIXELFORMATDESCRIPTOR>& offered,
                          const PIXELFORMATDESCRIPTOR& request);

// The buttons and icon of a message box with these MB_ flags.
enum class BoxIcon { Information, Question, Warning, Error };
struct BoxButton {
  int id;             // IDOK, IDYES, IDNO, IDCANCEL
  std::string label;  // "OK", "Yes", "No", "Cancel"
  bool returnKey;     // chosen by Return
  bool escapeKey;     // chosen by Escape
};
struct BoxLayout {
  std::vector<BoxButton> buttons;  // left to right
  BoxIcon icon;
};
BoxLayout MessageBoxLayout(UINT flags);

}  // namespace platform
