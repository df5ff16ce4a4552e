// The web home's glyph rendering (native::RenderGlyphs, platform_core/
// native.h): drawn through a 2D canvas (page_render_glyph) and made 1-bit
// bitmaps; the core compiles the GL's display lists (web/gl) from them.
//
// A logical font is drawn in the face of its name that the program's page
// ships (an @font-face the page loads before the program starts), so every
// browser draws the same glyphs, whatever it has installed; where the page
// has none, in the browser's sans-serif. It is drawn at its height; its
// weight and slant are asked of the browser, which may synthesise them
// where the face lacks them. Width, escapement,
// orientation, underline, strike-out, precision, quality and pitch are
// ignored: glyphs are upright, plain and 1-bit.
#include <cstdint>
#include <cstdlib>
#include <string>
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
  std::string name;
  double emPixels = 0;
  int weight = kNormalWeight;
  bool italic = false;
};

Face FaceOf(const LogicalFont& font) {
  double ascent = 0, descent = 0;
  page_face_metrics(font.face.c_str(), &ascent, &descent);
  Face face;
  face.name = font.face;
  face.emPixels = web::EmPixelsForHeight(font.height, ascent, descent);
  if (font.weight > 0) face.weight = font.weight;
  face.italic = font.italic;
  return face;
}

bool Render(const Face& face, DWORD character, GlyphBitmap* glyph) {
  web::GlyphBox box{};
  std::uint8_t* coverage = page_render_glyph(face.name.c_str(), static_cast<int>(character), face.emPixels,
                                             face.weight, face.italic ? 1 : 0, &box);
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

}  // namespace platform::native
