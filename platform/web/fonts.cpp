// Glyphs of logical fonts, drawn through a 2D canvas (page_render_glyph) in
// the face shipped with the page, and made 1-bit bitmaps for glBitmap.
//
// The page ships one face: the one the Linux font mapper picks for the
// overlay's font (make web copies it, cut to the characters 32..126), so
// every browser draws the same glyphs, whatever it has installed. Every
// logical font is drawn in that face at its height; its weight and slant
// are asked of the browser, which may synthesise them. Width, escapement,
// orientation, underline, strike-out, precision, quality and pitch are
// ignored: glyphs are upright, plain and 1-bit.
#include <GL/gl.h>

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "page.h"
#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/state.h"
#include "platform_web_decisions/web_decisions.h"

namespace {

// Character codes of one call stay below this, which bounds the work of a
// careless count.
constexpr DWORD kCodeLimit = 0x10000;
constexpr int kDefaultHeight = 16;
constexpr int kDefaultWeight = 400;

struct Glyph {
  platform::web::GlyphBox box{};
  std::vector<std::uint8_t> bits;  // glBitmap's layout (web_decisions.h)
};

struct Face {
  double emPixels = 0;
  int weight = kDefaultWeight;
  bool italic = false;
};

// The face and size of the font selected into `dc` (a default font when none is).
Face SelectedFace(const platform::DeviceContext& dc) {
  const platform::Font* font = platform::FindFont(dc.font);
  const int height = font != nullptr ? font->logical.height : kDefaultHeight;
  double ascent = 0, descent = 0;
  page_face_metrics(&ascent, &descent);
  Face face;
  face.emPixels = platform::web::EmPixelsForHeight(height, ascent, descent);
  if (font != nullptr && font->logical.weight > 0) face.weight = font->logical.weight;
  face.italic = font != nullptr && font->logical.italic;
  return face;
}

bool Render(const Face& face, DWORD character, Glyph* glyph) {
  std::uint8_t* coverage = page_render_glyph(static_cast<int>(character), face.emPixels, face.weight,
                                             face.italic ? 1 : 0, &glyph->box);
  if (coverage == nullptr) return false;
  glyph->bits = platform::web::GlyphBits(coverage, glyph->box.width, glyph->box.rows);
  std::free(coverage);
  return true;
}

}  // namespace

DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix) {
  assert(format == GGO_BITMAP && bufferSize == 0 && buffer == nullptr && "only the size query is supported");
  assert(matrix != nullptr && matrix->eM11.value == 1 && matrix->eM22.value == 1 && matrix->eM12.value == 0 &&
         matrix->eM21.value == 0 && "only the identity matrix is supported");
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  Glyph glyph;
  if (dc == nullptr || metrics == nullptr || matrix == nullptr || format != GGO_BITMAP || bufferSize != 0 ||
      buffer != nullptr || character >= kCodeLimit || !Render(SelectedFace(*dc), character, &glyph)) {
    return GDI_ERROR;
  }
  *metrics = GLYPHMETRICS{};
  metrics->gmCellIncX = static_cast<short>(glyph.box.xmove);
  if (!platform::web::HasInk(glyph.bits)) {
    metrics->gmBlackBoxX = metrics->gmBlackBoxY = 1;
    return 0;
  }
  metrics->gmBlackBoxX = static_cast<UINT>(glyph.box.width);
  metrics->gmBlackBoxY = static_cast<UINT>(glyph.box.rows);
  metrics->gmptGlyphOrigin = POINT{-glyph.box.xorig, glyph.box.rows - glyph.box.yorig};
  return static_cast<DWORD>(glyph.box.rows * ((glyph.box.width + 31) / 32 * 4));
}

// An unknown device context, or one without a GL context, is refused. No
// lists are compiled unless every glyph could be drawn.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  if (dc == nullptr || !platform::state().home.contextMade) return FALSE;
  if (count == 0) return TRUE;
  if (listBase == 0 || first >= kCodeLimit || count > kCodeLimit - first || listBase - 1 > UINT_MAX - count) {
    return FALSE;
  }

  const Face face = SelectedFace(*dc);
  std::vector<Glyph> glyphs(count);
  for (DWORD i = 0; i < count; ++i) {
    if (!Render(face, first + i, &glyphs[i])) return FALSE;
  }

  // The rows are byte-aligned; the caller's alignment comes back afterwards.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (DWORD i = 0; i < count; ++i) {
    const Glyph& g = glyphs[i];
    glNewList(listBase + i, GL_COMPILE);
    static const GLubyte kNoImage[1] = {0};
    glBitmap(g.box.width, g.box.rows, static_cast<GLfloat>(g.box.xorig), static_cast<GLfloat>(g.box.yorig),
             static_cast<GLfloat>(g.box.xmove), 0.0f, g.bits.empty() ? kNoImage : g.bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return TRUE;
}
