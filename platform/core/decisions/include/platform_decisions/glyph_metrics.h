// Glyphs as 1-bit bitmaps, and the metrics GetGlyphOutlineA reports of them:
// a pure decision, the same whichever home rendered the glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/types.h"

namespace platform {

// One glyph as glBitmap takes it: `rows` rows from bottom to top, each
// (width + 7) / 8 bytes, most significant bit leftmost. The origin puts the
// baseline and the pen position at the raster position; the pen then moves
// right by `xmove`.
struct GlyphBitmap {
  int width = 0;
  int rows = 0;
  float xorig = 0.0f;
  float yorig = 0.0f;
  float xmove = 0.0f;
  std::vector<std::uint8_t> bits;
};

// Whether any bit of a glyph's image is set.
bool HasInk(const std::vector<std::uint8_t>& bits);

// GetGlyphOutlineA's answer to GGO_BITMAP's size query: fills `metrics` and
// returns the size of the glyph's bitmap with each row padded to whole
// DWORDs. A glyph without ink (the space) has a 1 x 1 black box at the
// origin and no bitmap (0); it still advances.
DWORD GlyphOutlineMetrics(const GlyphBitmap& glyph, GLYPHMETRICS* metrics);

}  // namespace platform
