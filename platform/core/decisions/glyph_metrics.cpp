// The metrics of a glyph from its 1-bit bitmap.
#include "platform_core_decisions/glyph_metrics.h"

#include <cmath>

namespace platform {

bool HasInk(const std::vector<std::uint8_t>& bits) {
  for (std::uint8_t byte : bits) {
    if (byte != 0) return true;
  }
  return false;
}

DWORD GlyphOutlineMetrics(const GlyphBitmap& glyph, GLYPHMETRICS* metrics) {
  *metrics = GLYPHMETRICS{};
  metrics->gmCellIncX = static_cast<short>(std::lround(glyph.xmove));
  if (!HasInk(glyph.bits)) {
    // A blank glyph keeps its advance but reports a 1 by 1 box and needs 0 bytes of bitmap.
    metrics->gmBlackBoxX = metrics->gmBlackBoxY = 1;
    return 0;
  }
  metrics->gmBlackBoxX = static_cast<UINT>(glyph.width);
  metrics->gmBlackBoxY = static_cast<UINT>(glyph.rows);
  // The y origin is the box's top edge measured up from the baseline: 10 rows with yorig 2 give 8.
  metrics->gmptGlyphOrigin = POINT{static_cast<LONG>(std::lround(-glyph.xorig)),
                                   static_cast<LONG>(std::lround(glyph.rows - glyph.yorig))};
  // Rows are padded to whole 4-byte units: width 33 takes 64 / 32 * 4 = 8 bytes a row.
  return static_cast<DWORD>(glyph.rows * ((glyph.width + 31) / 32 * 4));
}

}  // namespace platform
