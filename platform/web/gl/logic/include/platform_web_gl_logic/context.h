// The GL 1.1 state of the browser build, over plain WebGL 1: immediate-mode
// vertices, the current colour, the raster position, display lists, the
// matrix stacks, the capabilities, the depth test, clearing, the viewport,
// the pixel-store state, the attribute stack and the error flag. GL's rules
// live here; what reaches the screen goes through a Backend.
//
// LIMITATIONS
// - Vertices carry a position and a colour; glVertex4 divides by w. They are
//   drawn smooth-shaded (GL_FLAT is kept and not applied).
// - Capabilities WebGL has (depth and stencil test, culling, blending,
//   dithering, scissor test, polygon offset fill) act; the others of GL 1.1
//   are kept (glIsEnabled, glGet, the attribute stack) and change nothing in
//   drawing: no lighting, fog, alpha test, clip planes, stipple, smoothing,
//   logic op, evaluators or texturing. There are no textures, so
//   GL_TEXTURE_2D enabled is texturing with an incomplete texture, which in
//   GL changes nothing either.
// - Hints are accepted and, but for GL_GENERATE_MIPMAP_HINT, change nothing;
//   they are not kept.
// - The attribute stack saves the state kept here: GL_CURRENT_BIT (colour,
//   raster position), GL_LIST_BIT (list base), GL_ENABLE_BIT and each
//   capability with its group, GL_DEPTH_BUFFER_BIT (function, clear value),
//   GL_COLOR_BUFFER_BIT (clear colour), GL_LIGHTING_BIT (shade model),
//   GL_VIEWPORT_BIT (viewport, depth range), GL_TRANSFORM_BIT (matrix mode).
//   The other bits are accepted.
// - Arguments are checked when a command is given, also while a list is
//   compiled; errors that depend on the state (glBegin, the stacks) arise
//   when it is executed.
#pragma once

#include <GL/gl.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform_web_gl_logic/bitmap.h"
#include "platform_web_gl_logic/capabilities.h"
#include "platform_web_gl_logic/color.h"
#include "platform_web_gl_logic/display_lists.h"
#include "platform_web_gl_logic/matrices.h"
#include "platform_web_gl_logic/raster.h"
#include "platform_web_gl_logic/vertices.h"

namespace web_gl {

struct Viewport {
  GLint x = 0;
  GLint y = 0;
  GLsizei width = 0;
  GLsizei height = 0;
};

// What the state machine needs from the side that draws: the browser's
// implementation works over WebGL. Each call is made only with values GL
// allows and WebGL takes, so that WebGL raises no error of its own.
class Backend {
 public:
  virtual ~Backend() = default;
  // An error the drawing side met (GL_OUT_OF_MEMORY), or GL_NO_ERROR.
  virtual GLenum TakeError() = 0;
  // One of the capabilities WebGL has (Capability::webgl).
  virtual void SetCapability(GLenum capability, bool enabled) = 0;
  virtual void SetDepthFunc(GLenum func) = 0;
  virtual void SetClearColor(const Color& color) = 0;
  virtual void SetClearDepth(double depth) = 0;
  // GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT and GL_STENCIL_BUFFER_BIT only.
  virtual void Clear(GLbitfield mask) = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual void SetDepthRange(double zNear, double zFar) = 0;
  // GL_GENERATE_MIPMAP_HINT only.
  virtual void SetHint(GLenum target, GLenum mode) = 0;
  virtual void DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count, const Matrix& modelview,
                            const Matrix& projection) = 0;
  // Draws the set pixels of `image` with its lower-left pixel at window
  // (x, y) and normalised depth `depth` (-1 near, 1 far), in `color`, over
  // the whole drawing buffer, then puts `viewport` back; not culled.
  // `handle` names an uploaded copy the backend may make and keep (0: none
  // yet); a kept one is released through ReleaseBitmap.
  virtual void DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double depth,
                          const Color& color, const Viewport& viewport, bool culling) = 0;
  virtual void ReleaseBitmap(std::uint32_t handle) = 0;
};

// What glGet reports for one name: up to 16 values; `normalized` values
// (colours, depths) map to the whole integer range in glGetIntegerv.
struct GetValues {
  double values[16];
  int count = 0;
  bool normalized = false;
};

class Context {
 public:
  static constexpr int kMaxListNesting = 64;      // GL_MAX_LIST_NESTING
  static constexpr int kMaxAttribStackDepth = 16;  // GL_MAX_ATTRIB_STACK_DEPTH
  static constexpr std::size_t kMaxModelviewStackDepth = 32;
  static constexpr std::size_t kMaxProjectionStackDepth = 32;
  static constexpr std::size_t kMaxTextureStackDepth = 10;

  // Batches longer than this are drawn in parts before glEnd. A part is
  // 4 MB of vertices: it bounds the room a batch takes, and a strip of a
  // quarter of a million vertices still goes out as one draw, since every
  // part costs a round of WebGL calls and an upload of its own.
  static constexpr std::size_t kEarlyDrawVertices = 262144;

  explicit Context(Backend& backend, std::size_t earlyDrawVertices = kEarlyDrawVertices);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // glBegin / glEnd and what lies between. Vertex and SetColor are the hot
  // path: between glBegin and glEnd, outside a list, a vertex is one store.
  void Begin(GLenum mode);
  void End();
  void Vertex(float x, float y, float z) {
    // Room is left only between glBegin and glEnd, outside a list, before
    // the next part is due: one test.
    if (next_ != end_) {
      *next_++ = web_gl::Vertex{x, y, z, packedColor_};
      return;
    }
    VertexSlow(x, y, z);
  }
  void SetColor(float r, float g, float b, float a) {
    if (state_ == kInBegin) {
      color_ = ClampedColor(r, g, b, a);
      packedColor_ = PackColor(color_);
      return;
    }
    SetColorSlow(r, g, b, a);
  }

  void RasterPos(double x, double y, double z, double w);
  void Bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
              const GLubyte* bits);

  void NewList(GLuint list, GLenum mode);
  void EndList();
  GLuint GenLists(GLsizei range);
  void DeleteLists(GLuint list, GLsizei range);
  bool IsList(GLuint list) const;
  void ListBase(GLuint base);
  void CallList(GLuint list);
  void CallLists(GLsizei n, GLenum type, const void* lists);

  void PushAttrib(GLbitfield mask);
  void PopAttrib();

  // The drawing buffer of a new WebGL context is `width` x `height`: the
  // viewport starts as all of it, as GL's does when a context first meets
  // its window.
  void Start(GLsizei width, GLsizei height);

  // The matrices. Translate, Rotate, Scale, Frustum, Ortho, Perspective and
  // MultMatrix multiply the current matrix by theirs.
  void MatrixMode(GLenum mode);
  void LoadIdentity();
  void LoadMatrix(const MatrixD& matrix);
  void MultMatrix(const MatrixD& matrix);
  void Translate(double x, double y, double z);
  void Rotate(double degrees, double x, double y, double z);
  void Scale(double x, double y, double z);
  void Frustum(double left, double right, double bottom, double top, double zNear, double zFar);
  void Ortho(double left, double right, double bottom, double top, double zNear, double zFar);
  void Perspective(double fovy, double aspect, double zNear, double zFar);  // gluPerspective
  void PushMatrix();
  void PopMatrix();

  // Capabilities, the depth test, clearing, the viewport, shading, hints.
  void Enable(GLenum capability, bool enabled);
  bool IsEnabled(GLenum capability);
  void Clear(GLbitfield mask);
  void ClearColor(float r, float g, float b, float a);
  void ClearDepth(double depth);
  void DepthFunc(GLenum func);
  void DepthRange(double zNear, double zFar);
  void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void ShadeModel(GLenum mode);
  void Hint(GLenum target, GLenum mode);

  // Client state, which lists do not record.
  void PixelStore(GLenum name, GLint value);

  // glGet: false (and GL_INVALID_ENUM) for a name not kept here.
  bool Get(GLenum name, GetValues& out);
  // glGetError: the first error since the last call, else the drawing side's.
  GLenum TakeError();

  // State as glGet would report it.
  const Color& CurrentColor() const { return color_; }
  const RasterPosition& CurrentRaster() const { return raster_; }
  GLuint CurrentListBase() const { return listBase_; }
  bool InBeginEnd() const { return inBegin_; }
  const Matrix& CurrentMatrix(GLenum mode) const;

 private:
  enum : unsigned { kInBegin = 1, kCompiling = 2 };

  // The state the attribute stack saves beside the colour and raster
  // position.
  struct Fixed {
    std::bitset<64> enabled;
    GLenum depthFunc = GL_LESS;
    double clearDepth = 1.0;
    Color clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    GLenum shadeModel = GL_SMOOTH;
    web_gl::Viewport viewport;
    double depthNear = 0.0;
    double depthFar = 1.0;
    GLenum matrixMode = GL_MODELVIEW;
  };
  struct SavedAttributes {
    GLbitfield mask;
    GLuint listBase;
    Color color;
    RasterPosition raster;
    Fixed fixed;
  };
  struct Executor;
  template <typename CommandType>
  bool Record(CommandType command);

  // Kept out of line, so that the fast paths above stay small enough to be
  // inlined where the vertices are given.
  [[gnu::noinline]] void VertexSlow(float x, float y, float z);
  [[gnu::noinline]] void SetColorSlow(float r, float g, float b, float a);
  void UpdateState();
  std::size_t Gathered() const { return static_cast<std::size_t>(next_ - vertices_.data()); }
  void DrawGathered(std::size_t count);
  bool Executing() const { return !compiling_ || compileAndExecute_; }
  void Error(GLenum error) {
    if (error_ == GL_NO_ERROR) error_ = error;
  }
  MatrixStack& CurrentStack();
  Transform CurrentTransform() const;

  // Each command's effect; a list's commands run through these too.
  void DoBegin(GLenum mode);
  void DoEnd();
  void DoVertex(float x, float y, float z);
  void DrawEarly();
  void DoColor(const Color& color);
  void DoRasterPos(double x, double y, double z, double w);
  void DoBitmap(BitmapCommand& bitmap);
  void DoListBase(GLuint base);
  void DoCallList(GLuint list);
  void DoCallLists(const std::vector<GLuint>& offsets);
  void DoPushAttrib(GLbitfield mask);
  void DoPopAttrib();
  void ReleaseCommands(CommandList& commands);
  void DoMatrixMode(GLenum mode);
  void DoLoadMatrix(const MatrixD& matrix);
  void DoMultMatrix(const MatrixD& matrix);
  void DoPushMatrix();
  void DoPopMatrix();
  void DoEnable(GLenum capability, bool enabled);
  void SetEnabled(std::size_t slot, bool enabled);
  void DoClear(GLbitfield mask);
  void DoClearColor(const Color& color);
  void DoClearDepth(double depth);
  void DoDepthFunc(GLenum func);
  void DoShadeModel(GLenum mode);
  void DoViewport(const web_gl::Viewport& viewport);
  void DoDepthRange(double zNear, double zFar);
  void DoHint(GLenum target, GLenum mode);

  Backend& backend_;
  GLenum error_ = GL_NO_ERROR;

  unsigned state_ = 0;  // kInBegin, kCompiling: one test on the hot path
  bool inBegin_ = false;
  GLenum beginMode_ = GL_POINTS;
  // The batch: vertices_[0, Gathered()) are given, the rest is room. It
  // keeps its size from one glBegin to the next.
  std::vector<web_gl::Vertex> vertices_;
  web_gl::Vertex* next_ = nullptr;
  web_gl::Vertex* end_ = nullptr;  // next_ when the fast path is closed
  const std::size_t earlyDrawVertices_;
  std::size_t earlyDrawAt_ = 0;  // batch size at which a part is drawn

  Color color_;
  std::uint32_t packedColor_ = PackColor(Color{});
  RasterPosition raster_;

  ListStore lists_;
  GLuint listBase_ = 0;
  bool compiling_ = false;
  bool compileAndExecute_ = false;
  GLuint compilingList_ = 0;
  CommandList compiled_;
  int nesting_ = 0;  // lists being executed, one inside the other

  std::vector<SavedAttributes> attribStack_;

  Fixed fixed_;
  MatrixStack modelview_{kMaxModelviewStackDepth};
  MatrixStack projection_{kMaxProjectionStackDepth};
  MatrixStack texture_{kMaxTextureStackDepth};
  BitmapUnpack unpack_;
  // The client state glPixelStorei keeps and nothing here reads.
  bool unpackSwapBytes_ = false;
  GLint pack_[6] = {0, 0, 0, 0, 0, 4};  // swap bytes, lsb first, row length, skip rows, skip pixels, alignment
};

// How glHint is answered: hints of GL 1.1 are accepted and change nothing;
// the one hint WebGL knows goes on to it.
enum class HintAction { kIgnore, kPassOn, kInvalidEnum };
HintAction ClassifyHint(GLenum target, GLenum mode);

}  // namespace web_gl
