// Logical fonts and their glyphs as OpenGL display lists.
//
// A font is only a record until glyphs are built from it; the font mapper is
// asked then. Escapement, orientation, underline, strike-out, precision and
// pitch are accepted and ignored: glyphs are always upright and plain. A
// nonzero width is recorded but glyphs keep the face's own proportions. The
// quality is ignored as well: the bitmaps are 1-bit, so there is nothing to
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
#include "platform_glyphs/glyph_bitmaps.h"
#include "state.h"

namespace {

// Larger sizes are refused rather than rendered: a glyph of this size is
// already far beyond any screen.
constexpr int kMaxFontSize = 16384;
// Character codes of one call stay below this, which bounds the work of a
// careless count.
constexpr DWORD kCodeLimit = 0x10000;
// GDI keeps at most 31 characters of a face name.
constexpr size_t kMaxFaceLength = 31;

// What a device context draws with when no font of ours is selected into it.
platform::testing::LogicalFont DefaultFont() {
  platform::testing::LogicalFont font;
  font.height = 16;
  font.weight = FW_NORMAL;
  font.face = "sans-serif";
  return font;
}

}  // namespace

HFONT CreateFontA(int height, int width, int /*escapement*/, int /*orientation*/, int weight, DWORD italic,
                  DWORD /*underline*/, DWORD /*strikeOut*/, DWORD charSet, DWORD /*outPrecision*/,
                  DWORD /*clipPrecision*/, DWORD quality, DWORD /*pitchAndFamily*/, LPCSTR faceName) {
  if (height == INT_MIN || std::abs(height) > kMaxFontSize || width < 0 || width > kMaxFontSize ||
      weight < 0 || weight > 1000) {
    return nullptr;
  }
  std::uintptr_t id = platform::NextHandleId();
  platform::Font font;
  font.handle = platform::MakeHandle<HGDIOBJ>(id);
  font.logical.height = height;
  font.logical.width = width;
  font.logical.weight = weight;
  font.logical.italic = italic != 0;
  font.logical.charSet = charSet;
  font.logical.quality = quality;
  if (faceName != nullptr) font.logical.face = std::string(faceName).substr(0, kMaxFaceLength);
  platform::state().fonts[id] = font;
  return font.handle;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  platform::DeviceContext* dc = platform::FindDc(hdc);
  if (dc == nullptr || platform::FindFont(object) == nullptr) return nullptr;
  HGDIOBJ previous = dc->font;
  dc->font = object;
  return previous;
}

// A font still selected into a device context may be deleted: the context
// keeps only its handle, which then no longer finds a font, so glyphs built
// from that context come from the default font.
BOOL DeleteObject(HGDIOBJ object) {
  return object != nullptr && platform::state().fonts.erase(platform::HandleId(object)) != 0 ? TRUE : FALSE;
}

namespace {

// Renders the glyphs of the font selected into `dc` (the default font when
// none is).
bool RenderSelected(const platform::DeviceContext& dc, DWORD first, DWORD count, platform::GlyphSet* glyphs) {
  const platform::Font* selected = platform::FindFont(dc.font);
  const platform::testing::LogicalFont font = selected != nullptr ? selected->logical : DefaultFont();
  platform::FontFile file;
  return platform::ResolveFontFile(font.face, font.weight, font.italic, &file) &&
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
