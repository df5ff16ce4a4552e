// The Linux home's glyphs (platform_core/native.h): the font mapper picks a
// font file for the logical font, FreeType renders its glyphs as 1-bit
// bitmaps (platform_linux_glyphs), and the lists are compiled on the current GL
// context.
//
// The font mapper is asked only when glyphs are built. Glyphs are always
// upright and plain; a recorded width leaves the face's own proportions; the
// quality is ignored, as the bitmaps are 1-bit and there is nothing to
// antialias.
#include <GL/gl.h>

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
      !platform::RenderGlyphs(file, font.height, first, count, &set)) {
    return false;
  }
  *glyphs = std::move(set.glyphs);
  return true;
}

// With no current context every GL call is a no-op, and this one says so.
bool GlContextCurrent() {
  return glGetString(GL_VERSION) != nullptr;
}

void CompileGlyphLists(const std::vector<GlyphBitmap>& glyphs, DWORD listBase) {
  // The bitmaps are read while the lists are compiled, so the unpack state
  // must describe them then; the caller's state comes back afterwards.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBitmap& g = glyphs[i];
    glNewList(listBase + static_cast<DWORD>(i), GL_COMPILE);
    // Never a null image, even for a glyph without one: Mesa drops a
    // glBitmap with a null image while it compiles a list, its move with it.
    static const GLubyte kNoImage[1] = {0};
    glBitmap(g.width, g.rows, g.xorig, g.yorig, g.xmove, 0.0f, g.bits.empty() ? kNoImage : g.bits.data());
    glEndList();
  }
  glPopClientAttrib();
}

}  // namespace platform::native
