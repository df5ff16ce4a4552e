#include "platform_web_gl_logic/vertices.h"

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

GLenum WebGLMode(GLenum mode) {
  switch (mode) {
    case GL_QUADS: return GL_TRIANGLES;
    case GL_QUAD_STRIP: return GL_TRIANGLE_STRIP;
    case GL_POLYGON: return GL_TRIANGLE_FAN;
    default: return mode;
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
      break;
    }
    case GL_QUAD_STRIP:
      if (vertices.size() % 2 != 0) vertices.pop_back();  // quads take vertices in pairs
      break;
    default:
      break;
  }
  return WebGLMode(mode);
}

bool SplitForEarlyDraw(GLenum mode, std::size_t count, EarlyDraw& split) {
  split = EarlyDraw{count, 0, 0};
  switch (mode) {
    case GL_POINTS:
      return true;
    case GL_LINES:
    case GL_TRIANGLES:
    case GL_QUADS: {
      const std::size_t size = mode == GL_LINES ? 2 : mode == GL_TRIANGLES ? 3 : 4;
      split.keepTail = count % size;  // an unfinished primitive waits
      split.draw = count - split.keepTail;
      return true;
    }
    case GL_LINE_STRIP:
      split.keepTail = count > 0 ? 1 : 0;
      return true;
    case GL_TRIANGLE_STRIP:
    case GL_QUAD_STRIP:
      // Cut after an even number of vertices and go on from the last two
      // drawn: the next part's first triangle is then an even one of the
      // whole strip, with the same winding. An odd last vertex waits.
      if (count < 4) return false;
      split.draw = count - count % 2;
      split.keepTail = count - (split.draw - 2);
      return true;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
      if (count < 3) return false;
      split.keepHead = 1;
      split.keepTail = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace web_gl
