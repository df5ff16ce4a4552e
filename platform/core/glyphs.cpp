// Glyphs of logical fonts (the font records of fonts.cpp): their metrics and
// their display lists. The home renders the glyphs (native.h); the
// arguments, the limits and the default font are checked and chosen here,
// once, and the lists are compiled here with GL's own calls, which every home
// offers (on the web, platform/web/gl's).
#include <GL/gl.h>

#include <cassert>
#include <climits>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_core_decisions/glyph_metrics.h"

namespace {

// Character codes of one call stay below this, which bounds the work of a
// careless count.
constexpr DWORD kCodeLimit = 0x10000;

// What a device context draws with when no font of ours is selected into it.
platform::LogicalFont DefaultFont() {
  platform::LogicalFont font;
  font.height = 16;
  font.weight = FW_NORMAL;
  font.face = "sans-serif";
  return font;
}

// Renders the glyphs of the font selected into `dc` (the default font when
// none is).
bool RenderSelected(const platform::DeviceContext& dc, DWORD first, DWORD count,
                    std::vector<platform::GlyphBitmap>* glyphs) {
  const platform::Font* selected = platform::FindFont(dc.font);
  return platform::native::RenderGlyphs(selected != nullptr ? selected->logical : DefaultFont(), first, count,
                                        glyphs) &&
         glyphs->size() == count;
}

// The pixel-unpack store as glBitmap must read the glyphs' images
// (GlyphBitmap: rows of whole bytes, the most significant bit leftmost, each
// row right after the one before); each value stands in place of the
// caller's while the lists are compiled, because a list keeps the image as
// it was read then. GL_UNPACK_SWAP_BYTES is not among them: GL swaps the
// bytes of elements of two bytes or more, never a bitmap's.
struct UnpackValue {
  GLenum name;
  GLint glyphs;
};
constexpr UnpackValue kGlyphUnpack[] = {
    // The leftmost pixel is each byte's most significant bit.
    {GL_UNPACK_LSB_FIRST, GL_FALSE},
    // A row is as long as the glyph is wide, and the image starts at its
    // first byte.
    {GL_UNPACK_ROW_LENGTH, 0},
    {GL_UNPACK_SKIP_ROWS, 0},
    {GL_UNPACK_SKIP_PIXELS, 0},
    // Rows are not padded.
    {GL_UNPACK_ALIGNMENT, 1},
};
constexpr size_t kUnpackValues = sizeof kGlyphUnpack / sizeof kGlyphUnpack[0];

// Compiles glyph i into display list listBase + i: one glBitmap of the glyph
// at its origin that moves the raster position by its advance. The caller's
// unpack store is read and written back value by value rather than pushed
// on the client attribute stack, which the caller may have filled (a push
// would then fail and the pop take the caller's entry) and which the web's
// GL does not have.
void CompileGlyphLists(const std::vector<platform::GlyphBitmap>& glyphs, DWORD listBase) {
  GLint callers[kUnpackValues] = {};
  for (size_t k = 0; k < kUnpackValues; ++k) {
    glGetIntegerv(kGlyphUnpack[k].name, &callers[k]);
    glPixelStorei(kGlyphUnpack[k].name, kGlyphUnpack[k].glyphs);
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const platform::GlyphBitmap& g = glyphs[i];
    glNewList(listBase + static_cast<DWORD>(i), GL_COMPILE);
    // Never a null image, even for a glyph without one: Mesa drops a
    // glBitmap with a null image while it compiles a list, and its move
    // with it.
    static const GLubyte kNoImage[1] = {0};
    glBitmap(g.width, g.rows, g.xorig, g.yorig, g.xmove, 0.0f, g.bits.empty() ? kNoImage : g.bits.data());
    glEndList();
  }
  for (size_t k = 0; k < kUnpackValues; ++k) glPixelStorei(kGlyphUnpack[k].name, callers[k]);
}

}  // namespace

DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix) {
  assert(format == GGO_BITMAP && bufferSize == 0 && buffer == nullptr && "only the size query is supported");
  assert(matrix != nullptr && matrix->eM11.value == 1 && matrix->eM22.value == 1 && matrix->eM12.value == 0 &&
         matrix->eM21.value == 0 && "only the identity matrix is supported");
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  std::vector<platform::GlyphBitmap> glyphs;
  if (dc == nullptr || metrics == nullptr || matrix == nullptr || format != GGO_BITMAP || bufferSize != 0 ||
      buffer != nullptr || character >= kCodeLimit || !RenderSelected(*dc, character, 1, &glyphs)) {
    return GDI_ERROR;
  }
  return platform::GlyphOutlineMetrics(glyphs.front(), metrics);
}

// An unknown device context, or one without a current GL context, is
// refused, like any other call on one. No lists are compiled unless every
// glyph could be rendered.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
  const platform::DeviceContext* dc = platform::FindDc(hdc);
  if (dc == nullptr || !platform::native::GlContextCurrent()) return FALSE;
  if (count == 0) return TRUE;
  if (listBase == 0 || first >= kCodeLimit || count > kCodeLimit - first || listBase - 1 > UINT_MAX - count) {
    return FALSE;
  }
  std::vector<platform::GlyphBitmap> glyphs;
  if (!RenderSelected(*dc, first, count, &glyphs)) return FALSE;
  CompileGlyphLists(glyphs, listBase);
  return TRUE;
}
