/*
 * Turns the packed 1-bit rows given to glBitmap into one byte per pixel, and finds the pixel where
 * such an image starts. Context unpacks at the glBitmap call and asks for the origin when the
 * bitmap is drawn.
 */
#include "platform_web_gl_logic/bitmap.h"

#include <cmath>
#include <cstddef>

namespace web_gl {

BitmapImage UnpackBitmap(GLsizei width, GLsizei height, const GLubyte* bits, const BitmapUnpack& unpack) {
  BitmapImage image;
  // An empty image is a valid result: Context::DoBitmap then draws nothing but still moves the
  // raster position.
  if (bits == nullptr || width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));

  // A row holds rowLength (or width) bits, padded to whole units of the
  // alignment: a * ceil(length / (8 * a)) bytes.
  const std::size_t length = static_cast<std::size_t>(unpack.rowLength > 0 ? unpack.rowLength : width);
  const std::size_t alignment = static_cast<std::size_t>(unpack.alignment > 0 ? unpack.alignment : 1);
  // Rounded up in whole units: 10 bits at alignment 4 give 4 * ((10 + 31) / 32) = 4 bytes, at
  // alignment 1 they give 2.
  const std::size_t rowBytes = alignment * ((length + 8 * alignment - 1) / (8 * alignment));

  for (GLsizei j = 0; j < height; ++j) {
    const GLubyte* row = bits + (static_cast<std::size_t>(unpack.skipRows) + static_cast<std::size_t>(j)) * rowBytes;
    std::uint8_t* out = &image.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(width)];
    for (GLsizei i = 0; i < width; ++i) {
      const std::size_t bit = static_cast<std::size_t>(unpack.skipPixels) + static_cast<std::size_t>(i);
      // By default the highest bit is the leftmost pixel: pixel 0 shifts by 7, pixel 7 by 0.
      const unsigned shift = unpack.lsbFirst ? bit % 8 : 7 - bit % 8;
      out[i] = (row[bit / 8] >> shift) & 1u ? 255 : 0;
    }
  }
  return image;
}

PixelPosition BitmapOrigin(double rasterX, double rasterY, float xorig, float yorig) {
  // floor and not a cast, which would round towards zero: -0.5 must give -1, not 0.
  return PixelPosition{static_cast<int>(std::floor(rasterX - xorig)), static_cast<int>(std::floor(rasterY - yorig))};
}

}  // namespace web_gl
