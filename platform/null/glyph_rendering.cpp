// Glyphs in the null home have no font behind them: every character is a
// solid box, as wide as half the font's height and as tall as three
// quarters of it, the space a blank of the same advance. Enough for the
// core to build its display lists and answer GetGlyphOutlineA; what a
// real face looks like is the real homes' to test.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform_core/native.h"

namespace platform::native {

bool RenderGlyphs(const LogicalFont& font, DWORD first, DWORD count, std::vector<GlyphBitmap>* glyphs) {
  const int size = font.height != 0 ? std::abs(font.height) : 16;
  glyphs->clear();
  for (DWORD code = first; code < first + count; ++code) {
    GlyphBitmap glyph;
    glyph.width = size / 2 > 0 ? size / 2 : 1;
    glyph.rows = size * 3 / 4 > 0 ? size * 3 / 4 : 1;
    glyph.xmove = static_cast<float>(glyph.width + 1);
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(rowBytes) * glyph.rows, 0);
    if (code != ' ') {
      for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          glyph.bits[static_cast<size_t>(row * rowBytes + column / 8)] |=
              static_cast<std::uint8_t>(0x80 >> (column % 8));
        }
      }
    }
    glyphs->push_back(std::move(glyph));
  }
  return true;
}

}  // namespace platform::native
