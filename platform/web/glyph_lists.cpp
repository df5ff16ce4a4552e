// The web home's glyphs (platform_core/native.h): drawn through a 2D canvas
// (page_render_glyph) in the face shipped with the page, made 1-bit bitmaps
// and compiled into the GL's display lists (web/gl).
//
// The page ships one face: the one the Linux font mapper picks for the
// overlay's font (make web copies it, cut to the characters 32..126), so
// every browser draws the same glyphs, whatever it has installed. Every
// logical font is drawn in that face at its height; its weight and slant
// are asked of the browser, which may synthesise them. Width, escapement,
// orientation, underline, strike-out, precision, quality and pitch are
// ignored: glyphs are upright, plain and 1-bit.
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "page.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_web_decisions/web_decisions.h"

namespace platform::native {
namespace {

// The weight the browser is asked for when the font leaves it to us (0).
constexpr int kNormalWeight = 400;

struct Face {
  double emPixels = 0;
  int weight = kNormalWeight;
  bool italic = false;
};

Face FaceOf(const LogicalFont& font) {
  double ascent = 0, descent = 0;
  page_face_metrics(&ascent, &descent);
  Face face;
  face.emPixels = web::EmPixelsForHeight(font.height, ascent, descent);
  if (font.weight > 0) face.weight = font.weight;
  face.italic = font.italic;
  return face;
}

bool Render(const Face& face, DWORD character, GlyphBitmap* glyph) {
  web::GlyphBox box{};
  std::uint8_t* coverage =
      page_render_glyph(static_cast<int>(character), face.emPixels, face.weight, face.italic ? 1 : 0, &box);
  if (coverage == nullptr) return false;
  glyph->width = box.width;
  glyph->rows = box.rows;
  glyph->xorig = static_cast<float>(box.xorig);
  glyph->yorig = static_cast<float>(box.yorig);
  glyph->xmove = static_cast<float>(box.xmove);
  glyph->bits = web::GlyphBits(coverage, box.width, box.rows);
  std::free(coverage);
  return true;
}

}  // namespace

bool RenderGlyphs(const LogicalFont& font, DWORD first, DWORD count, std::vector<GlyphBitmap>* glyphs) {
  const Face face = FaceOf(font);
  glyphs->assign(count, GlyphBitmap{});
  for (DWORD i = 0; i < count; ++i) {
    if (!Render(face, first + i, &(*glyphs)[i])) return false;
  }
  return true;
}

// The canvas has one WebGL context, current from the moment it is made.
bool GlContextCurrent() {
  return state().home.contextMade;
}

void CompileGlyphLists(const std::vector<GlyphBitmap>& glyphs, DWORD listBase) {
  // The rows are byte-aligned; the caller's alignment comes back afterwards.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBitmap& g = glyphs[i];
    glNewList(listBase + static_cast<DWORD>(i), GL_COMPILE);
    static const GLubyte kNoImage[1] = {0};
    glBitmap(g.width, g.rows, g.xorig, g.yorig, g.xmove, 0.0f, g.bits.empty() ? kNoImage : g.bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace platform::native
