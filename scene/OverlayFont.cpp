// The overlay's bitmap font and its text.
#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "scene/GlyphLists.h"
#include "window/GlobeFrame.h"

namespace {
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;  // character codes 32..127
}  // namespace

void CGlobeFrame::CreateOverlayFont() {
  m_nFontBase = glGenLists(kGlyphCount);
  // A positive height is the cell height in pixels.
  HFONT font = CreateFontA(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Westminster");
  // Stays selected in the window's own device context; never deleted.
  SelectObject(m_hDC, font);
  // wglUseFontBitmapsA, with the glyphs without an image mended where the GL lost them.
  BuildGlyphLists(m_hDC, kFirstGlyph, kGlyphCount, m_nFontBase);
}

void CGlobeFrame::DeleteOverlayFont() {
  if (m_nFontBase == 0) return;
  glDeleteLists(m_nFontBase, kGlyphCount);
}

void CGlobeFrame::PrintOverlayText(const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  // Bounded: longer text is cut at the buffer's end.
  const int written = std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  if (written <= 0) return;
  const auto length = static_cast<GLsizei>(std::strlen(text));

  glPushAttrib(GL_LIST_BIT);
  glListBase(m_nFontBase - kFirstGlyph);  // a character code selects its own glyph
  glCallLists(length, GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}
