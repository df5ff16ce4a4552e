#include "platform_core_decisions/glyph_metrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using platform::GlyphBitmap;
using platform::GlyphOutlineMetrics;

GlyphBitmap Glyph(int width, int rows, float xorig, float yorig, float xmove, std::vector<std::uint8_t> bits) {
  GlyphBitmap g;
  g.width = width;
  g.rows = rows;
  g.xorig = xorig;
  g.yorig = yorig;
  g.xmove = xmove;
  g.bits = std::move(bits);
  return g;
}

// The black box is the bitmap; the origin is its top-left corner relative to
// the pen on the baseline, rounded to whole pixels; the size counts rows
// padded to whole DWORDs.
TEST(GlyphOutlineMetrics, InkedGlyphsReportTheirBitmapAndItsOrigin) {
  struct Case {
    GlyphBitmap glyph;
    UINT boxX, boxY;
    LONG originX, originY;
    short advance;
    DWORD size;
  };
  const Case cases[] = {
      // 9 x 12, its left edge 1 px right of the pen, 2 px below the baseline.
      {Glyph(9, 12, -1.0f, 2.0f, 11.0f, std::vector<std::uint8_t>(24, 0x80)), 9, 12, 1, 10, 11, 12 * 4},
      // 33 pixels wide needs two DWORDs a row; fractions round to the nearest.
      {Glyph(33, 2, 0.6f, -0.4f, 7.6f, {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0}), 33, 2, -1, 2, 8, 2 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glyph.width);
    GLYPHMETRICS metrics;
    EXPECT_EQ(GlyphOutlineMetrics(c.glyph, &metrics), c.size);
    EXPECT_EQ(metrics.gmBlackBoxX, c.boxX);
    EXPECT_EQ(metrics.gmBlackBoxY, c.boxY);
    EXPECT_EQ(metrics.gmptGlyphOrigin.x, c.originX);
    EXPECT_EQ(metrics.gmptGlyphOrigin.y, c.originY);
    EXPECT_EQ(metrics.gmCellIncX, c.advance);
    EXPECT_EQ(metrics.gmCellIncY, 0);
  }
}

// A glyph without ink (the space, or a box of clear bits) has no bitmap and
// a 1 x 1 box at the pen, but still advances.
TEST(GlyphOutlineMetrics, GlyphsWithoutInkHaveNoBitmapButAdvance) {
  for (const GlyphBitmap& glyph : {Glyph(0, 0, 0, 0, 5.0f, {}), Glyph(4, 4, -1.0f, 3.0f, 5.0f, {0, 0, 0, 0})}) {
    GLYPHMETRICS metrics;
    metrics.gmptGlyphOrigin = POINT{7, 7};
    EXPECT_EQ(GlyphOutlineMetrics(glyph, &metrics), 0u);
    EXPECT_EQ(metrics.gmBlackBoxX, 1u);
    EXPECT_EQ(metrics.gmBlackBoxY, 1u);
    EXPECT_EQ(metrics.gmptGlyphOrigin.x, 0);
    EXPECT_EQ(metrics.gmptGlyphOrigin.y, 0);
    EXPECT_EQ(metrics.gmCellIncX, 5);
  }
}

}  // namespace
