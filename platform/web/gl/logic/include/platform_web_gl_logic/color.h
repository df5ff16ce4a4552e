// Colours as GL keeps them: four floats clamped to [0, 1] when given, and
// the same colour as the bytes a vertex carries.
#pragma once

#include <cstdint>
#include <cstring>

namespace web_gl {

struct Color {
  float r = 1.0f;  // GL's initial current colour is opaque white
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

// The four components side by side in one SIMD register (a GCC and Clang
// vector extension): a colour is clamped and converted for every vertex, and
// as vectors that is a few instructions instead of four of each.
typedef float ColorFloats __attribute__((vector_size(16)));
typedef std::int32_t ColorInts __attribute__((vector_size(16)));
typedef std::uint8_t ColorBytes __attribute__((vector_size(4)));

// Each component c >= 0 ? min(c, 1) : 0; NaN becomes 0 rather than reaching
// a conversion.
inline Color ClampedColor(float r, float g, float b, float a) {
  const ColorFloats c = {r, g, b, a};
  const ColorFloats zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const ColorFloats one = {1.0f, 1.0f, 1.0f, 1.0f};
  const ColorFloats low = c >= zero ? c : zero;
  const ColorFloats clamped = low < one ? low : one;
  return Color{clamped[0], clamped[1], clamped[2], clamped[3]};
}

// A clamped colour as the bytes a vertex carries, each round(c * 255), in
// the order r, g, b, a in memory (red in the lowest byte).
inline std::uint32_t PackColor(const Color& c) {
  const ColorFloats components = {c.r, c.g, c.b, c.a};
  const ColorInts rounded = __builtin_convertvector(components * 255.0f + 0.5f, ColorInts);
  const ColorBytes packed = __builtin_convertvector(rounded, ColorBytes);  // each in [0, 255]
  std::uint32_t word;
  std::memcpy(&word, &packed, sizeof word);
  return word;
}

}  // namespace web_gl
