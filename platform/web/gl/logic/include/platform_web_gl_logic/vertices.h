// Vertices gathered between glBegin and glEnd, and the primitive WebGL draws
// them as.
#pragma once

#include <GL/gl.h>

#include <cstddef>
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

// The WebGL primitive a glBegin mode is drawn as (quads: triangles).
GLenum WebGLMode(GLenum mode);

// How a glBegin mode is drawn by WebGL, which lacks quads and polygons:
// quads become separate triangles, a quad strip a triangle strip (its
// triangles are the same), a polygon a triangle fan (the same for the convex
// polygons GL defines). `vertices` is rewritten where the layout changes.
GLenum PrepareForDrawing(GLenum mode, std::vector<Vertex>& vertices);

// How a long glBegin batch is drawn in parts before glEnd, so that the batch
// needs a buffer of bounded size: the first `draw` of
// `count` vertices go now, and the batch goes on with its first `keepHead`
// and last `keepTail` vertices, which later primitives share. The parts draw
// the same primitives, in the same order and winding, as one draw would.
// False for GL_LINE_LOOP, whose last line needs the whole batch.
struct EarlyDraw {
  std::size_t draw;
  std::size_t keepHead;
  std::size_t keepTail;
};
bool SplitForEarlyDraw(GLenum mode, std::size_t count, EarlyDraw& split);

}  // namespace web_gl
