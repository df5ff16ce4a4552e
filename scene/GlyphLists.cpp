#include "scene/GlyphLists.h"

#include <GL/gl.h>

BOOL BuildGlyphLists(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  // An earlier error would hide this call's: a GL keeps one until it is read.
  while (glGetError() != GL_NO_ERROR) {
  }
  const BOOL built = wglUseFontBitmapsA(dc, first, count, listBase);
  bool outOfMemory = false;
  for (GLenum error; (error = glGetError()) != GL_NO_ERROR;) outOfMemory |= error == GL_OUT_OF_MEMORY;
  if (!built || !outOfMemory) return built;

  // One row of one unset pixel; four bytes, whatever the unpack alignment.
  static const GLubyte kBlank[4] = {0, 0, 0, 0};
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (DWORD i = 0; i < count; ++i) {
    GLYPHMETRICS metrics;
    // 0: the glyph has no image. Glyphs with one, and failures, keep their list.
    if (GetGlyphOutlineA(dc, first + i, GGO_BITMAP, &metrics, 0, nullptr, &identity) != 0) continue;
    glNewList(listBase + i, GL_COMPILE);
    glBitmap(1, 1, 0.0f, 0.0f, metrics.gmCellIncX, metrics.gmCellIncY, kBlank);
    glEndList();
  }
  return built;
}
