// The GL 1.1 entry points the browser build defines itself, over
// web_gl::Context: immediate mode, colours, raster positions, bitmaps,
// display lists, the attribute stack and the hints GL 1.1 knows. Everything
// else (matrices, enables, clearing, the viewport) is the toolchain's legacy
// GL emulation.
//
// Every glVertex* and glColor* form is defined here, not only those the
// program calls: the emulation's own would write into its own glBegin state,
// which these glBegin/glEnd never start.
#include <GL/gl.h>

#include <cstdint>

#include "web_backend.h"
#include "web_gl/context.h"

namespace {

// The process's one GL state of this layer. The program has one rendering
// context; its lists live as long as the process.
web_gl::WebBackend g_backend;
web_gl::Context g_context(g_backend);

// Integer colour components map to [0, 1] (unsigned) or [-1, 1] (signed),
// as GL maps them: c / (2^n - 1) and (2c + 1) / (2^n - 1).
float Component(GLfloat c) { return c; }
float Component(GLdouble c) { return static_cast<float>(c); }
float Component(GLubyte c) { return static_cast<float>(c) / 255.0f; }
float Component(GLushort c) { return static_cast<float>(c) / 65535.0f; }
float Component(GLuint c) { return static_cast<float>(static_cast<double>(c) / 4294967295.0); }
float Component(GLbyte c) { return (2.0f * c + 1.0f) / 255.0f; }
float Component(GLshort c) { return (2.0f * c + 1.0f) / 65535.0f; }
float Component(GLint c) { return static_cast<float>((2.0 * c + 1.0) / 4294967295.0); }

template <typename T>
void Color(T r, T g, T b) {
  g_context.SetColor(Component(r), Component(g), Component(b), 1.0f);
}
template <typename T>
void Color(T r, T g, T b, T a) {
  g_context.SetColor(Component(r), Component(g), Component(b), Component(a));
}

template <typename T>
void Vertex(T x, T y, T z = 0, T w = 1) {
  if (w == 1) {
    g_context.Vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  } else {
    // The same point in homogeneous coordinates.
    const double inverse = 1.0 / static_cast<double>(w);
    g_context.Vertex(static_cast<float>(x * inverse), static_cast<float>(y * inverse),
                     static_cast<float>(z * inverse));
  }
}

template <typename T>
void RasterPos(T x, T y, T z = 0, T w = 1) {
  g_context.RasterPos(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                      static_cast<double>(w));
}

}  // namespace

extern "C" {

// Defined in library_web_gl.js.
void web_gl_hint(GLenum target, GLenum mode);

void glBegin(GLenum mode) { g_context.Begin(mode); }
void glEnd() { g_context.End(); }

// glVertex{2,3,4}{s,i,f,d}[v]
#define WEB_GL_VERTEX(suffix, T)                                               \
  void glVertex2##suffix(T x, T y) { Vertex<T>(x, y); }                        \
  void glVertex3##suffix(T x, T y, T z) { Vertex<T>(x, y, z); }                \
  void glVertex4##suffix(T x, T y, T z, T w) { Vertex<T>(x, y, z, w); }        \
  void glVertex2##suffix##v(const T* v) { Vertex<T>(v[0], v[1]); }             \
  void glVertex3##suffix##v(const T* v) { Vertex<T>(v[0], v[1], v[2]); }       \
  void glVertex4##suffix##v(const T* v) { Vertex<T>(v[0], v[1], v[2], v[3]); }
WEB_GL_VERTEX(s, GLshort)
WEB_GL_VERTEX(i, GLint)
WEB_GL_VERTEX(f, GLfloat)
WEB_GL_VERTEX(d, GLdouble)
#undef WEB_GL_VERTEX

// glColor{3,4}{b,s,i,f,d,ub,us,ui}[v]
#define WEB_GL_COLOR(suffix, T)                                                     \
  void glColor3##suffix(T r, T g, T b) { Color<T>(r, g, b); }                       \
  void glColor4##suffix(T r, T g, T b, T a) { Color<T>(r, g, b, a); }               \
  void glColor3##suffix##v(const T* v) { Color<T>(v[0], v[1], v[2]); }              \
  void glColor4##suffix##v(const T* v) { Color<T>(v[0], v[1], v[2], v[3]); }
WEB_GL_COLOR(b, GLbyte)
WEB_GL_COLOR(s, GLshort)
WEB_GL_COLOR(i, GLint)
WEB_GL_COLOR(f, GLfloat)
WEB_GL_COLOR(d, GLdouble)
WEB_GL_COLOR(ub, GLubyte)
WEB_GL_COLOR(us, GLushort)
WEB_GL_COLOR(ui, GLuint)
#undef WEB_GL_COLOR

// glRasterPos{2,3,4}{s,i,f,d}[v]
#define WEB_GL_RASTER_POS(suffix, T)                                                  \
  void glRasterPos2##suffix(T x, T y) { RasterPos<T>(x, y); }                         \
  void glRasterPos3##suffix(T x, T y, T z) { RasterPos<T>(x, y, z); }                 \
  void glRasterPos4##suffix(T x, T y, T z, T w) { RasterPos<T>(x, y, z, w); }         \
  void glRasterPos2##suffix##v(const T* v) { RasterPos<T>(v[0], v[1]); }              \
  void glRasterPos3##suffix##v(const T* v) { RasterPos<T>(v[0], v[1], v[2]); }        \
  void glRasterPos4##suffix##v(const T* v) { RasterPos<T>(v[0], v[1], v[2], v[3]); }
WEB_GL_RASTER_POS(s, GLshort)
WEB_GL_RASTER_POS(i, GLint)
WEB_GL_RASTER_POS(f, GLfloat)
WEB_GL_RASTER_POS(d, GLdouble)
#undef WEB_GL_RASTER_POS

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
              const GLubyte* bitmap) {
  g_context.Bitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void glNewList(GLuint list, GLenum mode) { g_context.NewList(list, mode); }
void glEndList() { g_context.EndList(); }
GLuint glGenLists(GLsizei range) { return g_context.GenLists(range); }
void glDeleteLists(GLuint list, GLsizei range) { g_context.DeleteLists(list, range); }
GLboolean glIsList(GLuint list) { return g_context.IsList(list) ? GL_TRUE : GL_FALSE; }
void glListBase(GLuint base) { g_context.ListBase(base); }
void glCallList(GLuint list) { g_context.CallList(list); }
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) { g_context.CallLists(n, type, lists); }

void glPushAttrib(GLbitfield mask) { g_context.PushAttrib(mask); }
void glPopAttrib() { g_context.PopAttrib(); }

// WebGL knows one hint; GL 1.1's others are accepted and change nothing.
void glHint(GLenum target, GLenum mode) {
  switch (web_gl::ClassifyHint(target, mode)) {
    case web_gl::HintAction::kIgnore: return;
    case web_gl::HintAction::kPassOn: return web_gl_hint(target, mode);
    case web_gl::HintAction::kInvalidEnum: return g_backend.RecordError(GL_INVALID_ENUM);
  }
}

}  // extern "C"
