// An RGB picture read back from the X server, and the PPM format it comes in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // rows from the top, left to right

  const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Image& o) const {
    return width == o.width && height == o.height && pixels == o.pixels;
  }
  bool operator!=(const Image& o) const { return !(*this == o); }
};

// Parses a binary PPM (P6, maxval 255). The header's fields may be separated
// by any whitespace and interleaved with '#' comment lines (ImageMagick puts
// the window's title there). Empty on any malformed or truncated input.
std::optional<Image> ParsePpm(const std::string& data);

// The picture as a binary PPM without comments.
std::string EncodePpm(const Image& image);

}  // namespace e2e
