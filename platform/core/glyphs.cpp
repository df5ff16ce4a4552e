// Glyphs of logical fonts (the font records of fonts.cpp): their metrics and
// their display lists. The home renders the glyphs and compiles the lists
// (native.h); the arguments, the limits and the default font are checked and
// chosen here, once.
#include <cassert>
#include <climits>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/wgl.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_decisions/glyph_metrics.h"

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
  platform::native::CompileGlyphLists(glyphs, listBase);
  return TRUE;
}
