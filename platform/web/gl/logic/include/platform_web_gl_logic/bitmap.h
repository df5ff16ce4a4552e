// 1-bit bitmaps as glBitmap takes them, unpacked into one byte per pixel.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace web_gl {

// The pixel-store state that decides how a client bitmap is laid out in
// memory (the GL_UNPACK_* values).
struct BitmapUnpack {
  int alignment = 4;  // 1, 2, 4 or 8: each row starts on a multiple of it
  bool lsbFirst = false;
  int rowLength = 0;  // 0: rows are `width` pixels long
  int skipRows = 0;
  int skipPixels = 0;
};

// One unpacked bitmap: width x height bytes, 255 where a bit is set and 0
// elsewhere, rows from the bottom (the first row in memory) up.
struct BitmapImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Unpacks `bits` as glBitmap reads it: rows of 1-bit pixels, the most
// significant bit leftmost unless lsbFirst. A null `bits` or an empty size
// gives an image with no pixels (the bitmap only moves the raster position).
BitmapImage UnpackBitmap(GLsizei width, GLsizei height, const GLubyte* bits, const BitmapUnpack& unpack);

// Where glBitmap puts the lower-left pixel of a bitmap for a raster position
// in window coordinates: floor(x - xorig), floor(y - yorig).
struct PixelPosition {
  int x;
  int y;
};
PixelPosition BitmapOrigin(double rasterX, double rasterY, float xorig, float yorig);

}  // namespace web_gl
