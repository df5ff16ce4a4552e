// Glyph bitmaps behind wglUseFontBitmapsA: fontconfig maps a logical font to
// an installed font file, FreeType renders its glyphs as 1-bit bitmaps laid
// out the way glBitmap reads them.
//
// Nothing is cached: each call loads its own fontconfig configuration and
// FreeType library and frees them before it returns. The program builds its
// glyphs once, so the cost (a few milliseconds with fontconfig's caches) is
// paid once, and no library state outlives the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform_core_decisions/glyph_bitmap.h"

namespace platform {

// A font file chosen by the font mapper, with the synthetic styles the mapper
// asks for when the file lacks the requested weight or slant.
struct FontFile {
  std::string path;
  int index = 0;
  bool embolden = false;
  bool shear = false;  // slant glyphs by `xy` (a shear to the right)
  double xy = 0.0;
};

// Resolves a face name, a weight on the Windows scale (0..1000, 0 meaning
// normal) and a slant to an installed font file. A face that is not installed
// resolves to the mapper's substitute; an empty face to its default family.
// False when the mapper finds no file.
bool ResolveFontFile(const std::string& face, int weight, bool italic, FontFile* file);

struct GlyphSet {
  int ascender = 0;                 // pixels above the baseline at the size rendered
  int descender = 0;                // pixels below it, positive
  int emPixels = 0;                 // the character height the size request gave
  std::vector<GlyphBitmap> glyphs;  // one per code, in order (glyph_bitmap.h)
};

// Renders character codes first .. first + count - 1, code c taken as Unicode
// c (the ANSI codes are read as Latin-1). A positive height is the cell height
// (ascender plus descender), a negative one the character height, 0 the
// default cell height of 16. A code the face lacks gets whatever the face
// draws for a missing character. False when the file cannot be loaded or
// sized.
bool RenderFontGlyphs(const FontFile& file, int height, std::uint32_t first, std::uint32_t count,
                      GlyphSet* out);

}  // namespace platform
