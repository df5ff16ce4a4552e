// The pixel formats the layer offers and the choice among them for a
// request: a pure decision, kept apart from any window system so it can be
// tested with a table.
#pragma once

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

}  // namespace platform
