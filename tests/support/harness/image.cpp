/*
 * Converts between binary PPM data and an Image. ParsePpm moves one position through the data:
 * NextNumber advances it over each header field, and the pixel bytes are then read from where it
 * stopped. EncodePpm writes a header without comments that ParsePpm accepts, so a consistent
 * picture survives the round trip.
 */
#include "image.h"

#include <cctype>

namespace e2e {
namespace {

// Reads the next header number, skipping whitespace and comments; -1 if
// there is none.
long NextNumber(const std::string& data, size_t& pos) {
  // Repeats because a comment may be followed by more whitespace or by another comment.
  for (;;) {
    while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
    if (pos < data.size() && data[pos] == '#') {
      while (pos < data.size() && data[pos] != '\n') ++pos;
      continue;
    }
    break;
  }
  if (pos >= data.size() || !std::isdigit(static_cast<unsigned char>(data[pos]))) return -1;
  long value = 0;
  while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos]))) {
    value = value * 10 + (data[pos] - '0');
    // Stopping here keeps a long run of digits from overflowing value, and also limits the width
    // and height that ParsePpm multiplies.
    if (value > 1000000) return -1;
    ++pos;
  }
  return value;
}

}  // namespace

std::optional<Image> ParsePpm(const std::string& data) {
  if (data.size() < 2 || data[0] != 'P' || data[1] != '6') return std::nullopt;
  size_t pos = 2;
  const long width = NextNumber(data, pos);
  const long height = NextNumber(data, pos);
  const long maxval = NextNumber(data, pos);
  // NextNumber's -1 for a missing or oversized number fails these same tests, so it needs no check
  // of its own.
  if (width <= 0 || height <= 0 || maxval != 255) return std::nullopt;
  // Exactly one whitespace character separates the header from the pixels.
  if (pos >= data.size() || !std::isspace(static_cast<unsigned char>(data[pos]))) return std::nullopt;
  ++pos;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Too few bytes are refused before anything is allocated; extra bytes after the last pixel are
  // ignored.
  if (data.size() - pos < count * 3) return std::nullopt;
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i, pos += 3) {
    image.pixels[i] = {static_cast<uint8_t>(data[pos]), static_cast<uint8_t>(data[pos + 1]),
                       static_cast<uint8_t>(data[pos + 2])};
  }
  return image;
}

std::string EncodePpm(const Image& image) {
  std::string out = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  out.reserve(out.size() + image.pixels.size() * 3);
  for (const Rgb& p : image.pixels) {
    out.push_back(static_cast<char>(p.r));
    out.push_back(static_cast<char>(p.g));
    out.push_back(static_cast<char>(p.b));
  }
  return out;
}

}  // namespace e2e
