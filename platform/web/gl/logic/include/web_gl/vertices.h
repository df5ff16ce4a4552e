// Vertices gathered between glBegin and glEnd, and the primitive WebGL draws
// them as.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace web_gl {

// One vertex as the GPU reads it: 16 bytes, the position in floats and the
// colour in bytes (r, g, b, a in memory order).
struct Vertex {
  float x;
  float y;
  float z;
  std::uint32_t color;
};
static_assert(sizeof(Vertex) == 16, "the vertex layout is shared with the drawing code");

// True for the ten modes glBegin takes.
bool IsBeginMode(GLenum mode);

// How a glBegin mode is drawn by WebGL, which lacks quads and polygons:
// quads become separate triangles, a quad strip a triangle strip (its
// triangles are the same), a polygon a triangle fan (the same for the convex
// polygons GL defines). `vertices` is rewritten where the layout changes.
GLenum PrepareForDrawing(GLenum mode, std::vector<Vertex>& vertices);

}  // namespace web_gl
