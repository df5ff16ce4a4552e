// Glyphs of logical fonts (the core's font records) as OpenGL display lists.
//
// The font mapper is asked only when glyphs are built. Glyphs are always
// upright and plain; a recorded width leaves the face's own proportions; the
// quality is ignored, as the bitmaps are 1-bit and there is nothing to
// antialias.
#include <GL/gl.h>

#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/state.h"
#include "platform_glyphs/glyph_bitmaps.h"

namespace {

// Character codes of one call stay below this, which bounds the work of a
// careless count.
constexpr DWORD kCodeLimit = 0x10000;

// What a device context draws with when no font of ours is selected into it.
platform::testing::LogicalFont DefaultFont() {
  platform::testing::LogicalFont font;
  font.height = 16;
  font.weight = FW_NORMAL;
  font.face = "sans-serif";
  return font;
}

// Renders the glyphs of the font selected into `dc` (the default font when
// none is).
bool RenderSelected(const platform::DeviceContext& dc, DWORD first, DWORD count, platform::GlyphSet* glyphs) {
  const platform::Font* selected = platform::FindFont(dc.font);
  const platform::testing::LogicalFont font = selected != nullptr ? selected->logical : DefaultFont();
  platform::FontFile file;
  return platform::state().home.fontMapper(font.face, font.weight, font.italic, &file) &&
         platform::RenderGlyphs(file, font.height, first, count, glyphs);
}

}  // namespace

DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix) {
  assert(format == GGO_BITMAP && bufferSize == 0 && buffer == nullptr && "only the size query is supported");
  assert(matrix != nullptr && matrix->eM11.value == 1 && matrix->eM22.value == 1 && matrix->eM12.value == 0 &&
         matrix->eM21.value == 0 && "only the identity matrix is supported");
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  platform::GlyphSet glyphs;
  if (dc == nullptr || metrics == nullptr || matrix == nullptr || format != GGO_BITMAP || bufferSize != 0 ||
      buffer != nullptr || character >= kCodeLimit || !RenderSelected(*dc, character, 1, &glyphs)) {
    return GDI_ERROR;
  }
  const platform::GlyphBitmap& g = glyphs.glyphs.front();
  bool ink = false;
  for (std::uint8_t byte : g.bits) ink |= byte != 0;
  *metrics = GLYPHMETRICS{};
  metrics->gmCellIncX = static_cast<short>(std::lround(g.xmove));
  if (!ink) {
    metrics->gmBlackBoxX = metrics->gmBlackBoxY = 1;
    return 0;
  }
  metrics->gmBlackBoxX = static_cast<UINT>(g.width);
  metrics->gmBlackBoxY = static_cast<UINT>(g.rows);
  metrics->gmptGlyphOrigin =
      POINT{static_cast<LONG>(std::lround(-g.xorig)), static_cast<LONG>(std::lround(g.rows - g.yorig))};
  return static_cast<DWORD>(g.rows * ((g.width + 31) / 32 * 4));
}

// An unknown device context is refused, like any other call on one. No lists
// are compiled unless every glyph could be rendered.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  if (dc == nullptr) return FALSE;
  // With no current context every GL call is a no-op, and this one says so.
  if (glGetString(GL_VERSION) == nullptr) return FALSE;
  if (count == 0) return TRUE;
  if (listBase == 0 || first >= kCodeLimit || count > kCodeLimit - first || listBase - 1 > UINT_MAX - count) {
    return FALSE;
  }

  platform::GlyphSet glyphs;
  if (!RenderSelected(*dc, first, count, &glyphs)) return FALSE;

  // The bitmaps are read while the lists are compiled, so the unpack state
  // must describe them then; the caller's state comes back afterwards.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (DWORD i = 0; i < count; ++i) {
    const platform::GlyphBitmap& g = glyphs.glyphs[i];
    glNewList(listBase + i, GL_COMPILE);
    // Never a null image, even for a glyph without one: Mesa drops a
    // glBitmap with a null image while it compiles a list, its move with it.
    static const GLubyte kNoImage[1] = {0};
    glBitmap(g.width, g.rows, g.xorig, g.yorig, g.xmove, 0.0f, g.bits.empty() ? kNoImage : g.bits.data());
    glEndList();
  }
  glPopClientAttrib();
  return TRUE;
}
