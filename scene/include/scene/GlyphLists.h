// The overlay font's glyphs as display lists, made by wglUseFontBitmapsA,
// with the one repair some GL implementations need.
//
// Mesa (22.3 at least) drops a glBitmap whose image pointer is null while it
// compiles a display list, reports GL_OUT_OF_MEMORY and loses the bitmap's
// raster-position move with it. Wine's wglUseFontBitmapsA records a glyph
// without an image, the space, exactly so: the overlay's words then run
// together. When the call leaves GL_OUT_OF_MEMORY, every glyph without an
// image is recorded again as a 1 x 1 blank bitmap with the glyph's advance,
// which draws nothing and moves the pen as the glyph should. A driver that
// builds the lists properly reports no error, and nothing more is done.
#pragma once

#include "platform/afx.h"

// wglUseFontBitmapsA(dc, first, count, listBase), repaired as above; its result.
BOOL BuildGlyphLists(HDC dc, DWORD first, DWORD count, DWORD listBase);
