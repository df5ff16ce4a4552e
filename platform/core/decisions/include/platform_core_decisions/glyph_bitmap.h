// One glyph as a home renders it and glBitmap takes it. Beside the decisions,
// which read its metrics, so that the decisions and the core both see it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// `rows` rows from bottom to top, each (width + 7) / 8 bytes, most
// significant bit leftmost. The origin puts the baseline and the pen position
// at the raster position; the pen then moves right by `xmove`.
struct GlyphBitmap {
  int width = 0;
  int rows = 0;
  float xorig = 0.0f;
  float yorig = 0.0f;
  float xmove = 0.0f;
  std::vector<std::uint8_t> bits;
};

}  // namespace platform
