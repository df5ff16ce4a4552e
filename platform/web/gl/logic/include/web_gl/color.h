// Colours as GL keeps them: four floats clamped to [0, 1] when given, and
// the same colour as the bytes a vertex carries.
#pragma once

#include <algorithm>
#include <cstdint>

namespace web_gl {

struct Color {
  float r = 1.0f;  // GL's initial current colour is opaque white
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

inline float ClampUnit(float c) {
  // NaN becomes 0 rather than reaching a conversion.
  return c >= 0.0f ? std::min(c, 1.0f) : 0.0f;
}

inline Color ClampedColor(float r, float g, float b, float a) {
  return Color{ClampUnit(r), ClampUnit(g), ClampUnit(b), ClampUnit(a)};
}

// A clamped component as an unsigned byte: round(c * 255).
inline std::uint8_t ColorByte(float c) {
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

// Red in the lowest byte: the order of the bytes in memory is r, g, b, a.
inline std::uint32_t PackColor(const Color& c) {
  return static_cast<std::uint32_t>(ColorByte(c.r)) | static_cast<std::uint32_t>(ColorByte(c.g)) << 8 |
         static_cast<std::uint32_t>(ColorByte(c.b)) << 16 | static_cast<std::uint32_t>(ColorByte(c.a)) << 24;
}

}  // namespace web_gl
