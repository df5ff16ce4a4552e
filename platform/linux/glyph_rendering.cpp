// The Linux home's glyph rendering (native::RenderGlyphs, platform_core/
// native.h): the font mapper picks a font file for the logical font and
// FreeType renders its glyphs as 1-bit bitmaps (RenderFontGlyphs,
// platform_linux_glyphs); the core compiles the lists from them.
//
// The font mapper is asked only when glyphs are built. Glyphs are always
// upright and plain; a recorded width leaves the face's own proportions; the
// quality is ignored, as the bitmaps are 1-bit and there is nothing to
// antialias.
#include <utility>
#include <vector>

#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_linux_glyphs/glyph_bitmaps.h"

namespace platform::native {

bool RenderGlyphs(const LogicalFont& font, DWORD first, DWORD count, std::vector<GlyphBitmap>* glyphs) {
  FontFile file;
  GlyphSet set;
  if (!state().home.fontMapper(font.face, font.weight, font.italic, &file) ||
      !platform::RenderFontGlyphs(file, font.height, first, count, &set)) {
    return false;
  }
  *glyphs = std::move(set.glyphs);
  return true;
}

}  // namespace platform::native
