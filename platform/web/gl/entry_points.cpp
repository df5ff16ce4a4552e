// The OpenGL 1.1 entry points of the browser build (and gluPerspective),
// over web_gl::Context: immediate mode, colours, raster positions, bitmaps,
// display lists, the matrices, capabilities, depth, clearing, the viewport,
// shading, hints, the pixel-store state, the attribute stack, glGet and
// glGetError. Each form of a call is defined (glVertex3d as glVertex2f), not
// only those the program makes; the rest of OpenGL is not there, and a call
// to it does not link.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>

#include "platform_web_gl/canvas_context.h"
#include "platform_web_gl_logic/context.h"
#include "web_backend.h"

namespace {

// The process's one GL state of this layer. The program has one rendering
// context; its lists live as long as the process.
web_gl::WebBackend g_backend;
web_gl::Context g_context(g_backend);

// Integer colour components map to [0, 1] (unsigned) or [-1, 1] (signed),
// as GL maps them: c / (2^n - 1) and (2c + 1) / (2^n - 1).
float Component(GLfloat c) { return c; }
float Component(GLdouble c) { return static_cast<float>(c); }
// The unsigned forms divide by the type's largest value, so the ends come out exact: 0 gives 0, 51
// gives 0.2 and 255 gives 1.
float Component(GLubyte c) { return static_cast<float>(c) / 255.0f; }
float Component(GLushort c) { return static_cast<float>(c) / 65535.0f; }
// Divided as a double, because a float holds only 24 significant bits and would round a large
// 32-bit component before the division.
float Component(GLuint c) { return static_cast<float>(static_cast<double>(c) / 4294967295.0); }
// The signed forms reach both ends exactly but have no exact zero: -128 gives -255/255 = -1, 127
// gives 1, and 0 gives 1/255.
float Component(GLbyte c) { return (2.0f * c + 1.0f) / 255.0f; }
float Component(GLshort c) { return (2.0f * c + 1.0f) / 65535.0f; }
// The factor 2.0 makes this double arithmetic; 2 * c in GLint would overflow for half of its
// range.
float Component(GLint c) { return static_cast<float>((2.0 * c + 1.0) / 4294967295.0); }

// Alpha is passed as a finished 1.0f and not through Component, where the integer 1 would become
// 1/255 for a GLubyte.
template <typename T>
void Color(T r, T g, T b) {
  g_context.SetColor(Component(r), Component(g), Component(b), 1.0f);
}
// T picks the Component overload, so the caller must name the GL type of the call: glColor4ub(255,
// 0, 0, 255) becomes (1, 0, 0, 1).
template <typename T>
void Color(T r, T g, T b, T a) {
  g_context.SetColor(Component(r), Component(g), Component(b), Component(a));
}

// The defaults complete the shorter forms: z is 0 and w is 1 when the call gives none, so the 2
// and 3 component calls take the branch without a division.
template <typename T>
void Vertex(T x, T y, T z = 0, T w = 1) {
  if (w == 1) {
    g_context.Vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  } else {
    // The same point in homogeneous coordinates.
    const double inverse = 1.0 / static_cast<double>(w);
    // The product is a double even when T is an integer type, so nothing is cut off: glVertex4i(1,
    // 2, 3, 2) becomes (0.5, 1, 1.5).
    g_context.Vertex(static_cast<float>(x * inverse), static_cast<float>(y * inverse),
                     static_cast<float>(z * inverse));
  }
}

// Unlike Vertex, this hands w on undivided, because Context::RasterPos takes all four coordinates
// and transforms them itself. Doubles hold each GLint exactly.
template <typename T>
void RasterPos(T x, T y, T z = 0, T w = 1) {
  g_context.RasterPos(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                      static_cast<double>(w));
}

// Reads 16 elements in the caller's order, so m must point to that many. Both float and double
// matrices widen to MatrixD here, which leaves Context with one form of each matrix call.
template <typename T>
web_gl::MatrixD MatrixOf(const T* m) {
  web_gl::MatrixD matrix;
  for (int k = 0; k < 16; ++k) matrix[k] = static_cast<double>(m[k]);
  return matrix;
}

// glGet's conversions: to integers, colours and depths map [-1, 1] to the
// whole range and the rest are rounded; to booleans, anything but 0 is true.
GLint IntegerOf(const web_gl::GetValues& got, int k) {
  const double v = got.values[k];
  // Clamping comes before scaling, so the result fits a GLint: 1.0 gives 2147483647, -1.0 gives
  // -2147483647, and 0.5 gives 1073741823.5, which rounds to 1073741824.
  if (got.normalized) return static_cast<GLint>(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 2147483647.0));
  // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return static_cast<GLint>(std::lround(v));
}

// Serves the float and double queries, which need no scaling or rounding. On an error params is
// left untouched; otherwise got.count values are written, so the caller's array must have room for
// them: 16 for a matrix, 4 for the viewport.
template <typename T>
void Get(GLenum name, T* params) {
  web_gl::GetValues got;
  if (!g_context.Get(name, got)) return;
  for (int k = 0; k < got.count; ++k) params[k] = static_cast<T>(got.values[k]);
}

}  // namespace

namespace web_gl {

// The backend must come first: it fills in the size that Start then makes the initial viewport. On
// failure g_context stays as it was.
bool StartCanvasContext(int depthBits, int stencilBits) {
  int width = 0;
  int height = 0;
  if (!g_backend.CreateContext(depthBits, stencilBits, width, height)) return false;
  g_context.Start(width, height);
  return true;
}

int CanvasContextDepthBits() {
  return g_backend.DepthBits();
}

// EndIfContextLost in the event loop asks this before the program draws again.
bool CanvasContextLost() {
  return g_backend.ContextLost();
}

}  // namespace web_gl

extern "C" {

// The mode is checked by Context::Begin. These functions keep no state of their own; an error
// waits in g_context until glGetError takes it.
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
// Each use defines six functions. T is named explicitly in them, so the arguments are not deduced:
// glVertex2s(3, 4) runs Vertex<GLshort>(3, 4, 0, 1).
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
  // wglUseFontBitmapsA calls this between glNewList and glEndList, so each glyph ends up as one
  // bitmap command in its own list.
  g_context.Bitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void glNewList(GLuint list, GLenum mode) { g_context.NewList(list, mode); }
void glEndList() { g_context.EndList(); }
// Returns 0 when range is negative or the call comes between glBegin and glEnd, so 0 must not be
// used as a list name.
GLuint glGenLists(GLsizei range) { return g_context.GenLists(range); }
void glDeleteLists(GLuint list, GLsizei range) { g_context.DeleteLists(list, range); }
GLboolean glIsList(GLuint list) { return g_context.IsList(list) ? GL_TRUE : GL_FALSE; }
void glListBase(GLuint base) { g_context.ListBase(base); }
void glCallList(GLuint list) { g_context.CallList(list); }
// The names are decoded from lists during this call, so the caller may reuse the array afterwards,
// even when the call is compiled into a list.
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) { g_context.CallLists(n, type, lists); }

void glPushAttrib(GLbitfield mask) { g_context.PushAttrib(mask); }
void glPopAttrib() { g_context.PopAttrib(); }

void glMatrixMode(GLenum mode) { g_context.MatrixMode(mode); }
void glLoadIdentity() { g_context.LoadIdentity(); }
void glLoadMatrixf(const GLfloat* m) { g_context.LoadMatrix(MatrixOf(m)); }
void glLoadMatrixd(const GLdouble* m) { g_context.LoadMatrix(MatrixOf(m)); }
void glMultMatrixf(const GLfloat* m) { g_context.MultMatrix(MatrixOf(m)); }
void glMultMatrixd(const GLdouble* m) { g_context.MultMatrix(MatrixOf(m)); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { g_context.Translate(x, y, z); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z) { g_context.Translate(x, y, z); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { g_context.Rotate(angle, x, y, z); }
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) { g_context.Rotate(angle, x, y, z); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { g_context.Scale(x, y, z); }
void glScaled(GLdouble x, GLdouble y, GLdouble z) { g_context.Scale(x, y, z); }
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  g_context.Frustum(left, right, bottom, top, zNear, zFar);
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  g_context.Ortho(left, right, bottom, top, zNear, zFar);
}
// Refused arguments leave the current matrix as it is and raise no GL error, unlike glFrustum and
// glOrtho.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  g_context.Perspective(fovy, aspect, zNear, zFar);
}
void glPushMatrix() { g_context.PushMatrix(); }
void glPopMatrix() { g_context.PopMatrix(); }

// Enabling and disabling share one path, so an unknown capability gives GL_INVALID_ENUM from
// either.
void glEnable(GLenum capability) { g_context.Enable(capability, true); }
void glDisable(GLenum capability) { g_context.Enable(capability, false); }
GLboolean glIsEnabled(GLenum capability) { return g_context.IsEnabled(capability) ? GL_TRUE : GL_FALSE; }
void glClear(GLbitfield mask) { g_context.Clear(mask); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { g_context.ClearColor(r, g, b, a); }
void glClearDepth(GLclampd depth) { g_context.ClearDepth(depth); }
void glDepthFunc(GLenum func) { g_context.DepthFunc(func); }
void glDepthRange(GLclampd zNear, GLclampd zFar) { g_context.DepthRange(zNear, zFar); }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { g_context.Viewport(x, y, width, height); }
void glShadeModel(GLenum mode) { g_context.ShadeModel(mode); }
void glHint(GLenum target, GLenum mode) { g_context.Hint(target, mode); }

void glPixelStorei(GLenum name, GLint value) { g_context.PixelStore(name, value); }
// Rounded to the nearest integer before the checks of PixelStore, so 3.6 is taken as an alignment
// of 4.
void glPixelStoref(GLenum name, GLfloat value) { g_context.PixelStore(name, static_cast<GLint>(std::lround(value))); }

void glGetDoublev(GLenum name, GLdouble* params) { Get(name, params); }
void glGetFloatv(GLenum name, GLfloat* params) { Get(name, params); }
// Does not use the Get template, whose cast would turn 2.7 into 2 and a colour of 0.5 into 0.
// IntegerOf rounds the one and scales the other.
void glGetIntegerv(GLenum name, GLint* params) {
  web_gl::GetValues got;
  if (!g_context.Get(name, got)) return;
  for (int k = 0; k < got.count; ++k) params[k] = IntegerOf(got, k);
}
// Tested against 0 and not cast, since a cast to GLboolean would turn 0.5 into 0.
void glGetBooleanv(GLenum name, GLboolean* params) {
  web_gl::GetValues got;
  if (!g_context.Get(name, got)) return;
  for (int k = 0; k < got.count; ++k) params[k] = got.values[k] != 0.0 ? GL_TRUE : GL_FALSE;
}
// Taking the error also clears it, so a second call reports only what came after or what the
// backend still holds.
GLenum glGetError() { return g_context.TakeError(); }

}  // extern "C"
