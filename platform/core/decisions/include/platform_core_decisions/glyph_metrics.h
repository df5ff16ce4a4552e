// The metrics GetGlyphOutlineA reports of a glyph's 1-bit bitmap
// (glyph_bitmap.h): a pure decision, the same whichever home rendered the glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/types.h"
#include "platform_core_decisions/glyph_bitmap.h"

namespace platform {

// Whether any bit of a glyph's image is set.
bool HasInk(const std::vector<std::uint8_t>& bits);

// GetGlyphOutlineA's answer to GGO_BITMAP's size query: fills `metrics` and
// returns the size of the glyph's bitmap with each row padded to whole
// DWORDs. A glyph without ink (the space) has a 1 x 1 black box at the
// origin and no bitmap (0); it still advances.
DWORD GlyphOutlineMetrics(const GlyphBitmap& glyph, GLYPHMETRICS* metrics);

}  // namespace platform
