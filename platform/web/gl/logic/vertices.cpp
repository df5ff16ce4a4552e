#include "web_gl/vertices.h"

#include <cstddef>

namespace web_gl {

bool IsBeginMode(GLenum mode) {
  switch (mode) {
    case GL_POINTS:
    case GL_LINES:
    case GL_LINE_LOOP:
    case GL_LINE_STRIP:
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
      return true;
    default:
      return false;
  }
}

GLenum PrepareForDrawing(GLenum mode, std::vector<Vertex>& vertices) {
  switch (mode) {
    case GL_QUADS: {
      // Quad (a, b, c, d) becomes triangles (a, b, c) and (a, c, d); a
      // trailing incomplete quad is dropped, as GL drops it.
      const std::size_t quads = vertices.size() / 4;
      std::vector<Vertex> triangles;
      triangles.reserve(quads * 6);
      for (std::size_t q = 0; q < quads; ++q) {
        const Vertex* v = &vertices[q * 4];
        triangles.insert(triangles.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
      }
      vertices.swap(triangles);
      return GL_TRIANGLES;
    }
    case GL_QUAD_STRIP:
      if (vertices.size() % 2 != 0) vertices.pop_back();  // quads take vertices in pairs
      return GL_TRIANGLE_STRIP;
    case GL_POLYGON:
      return GL_TRIANGLE_FAN;
    default:
      return mode;
  }
}

}  // namespace web_gl
