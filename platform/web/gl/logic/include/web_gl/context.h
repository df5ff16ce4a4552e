// The GL 1.1 state this layer adds to the toolchain's WebGL and its legacy GL
// emulation: immediate-mode vertices, the current colour, the raster
// position, display lists and the attribute stack. GL's rules live here;
// what reaches the screen goes through a Backend.
//
// LIMITATIONS
// - Display lists record only the commands of this layer (bitmaps, raster
//   positions, colours, glBegin/glVertex/glEnd, list base and list calls,
//   the attribute stack). Other GL calls made while a list is compiled
//   (matrices, enables) take effect at once and are not recorded.
// - The attribute stack saves GL_CURRENT_BIT (colour, raster position) and
//   GL_LIST_BIT (list base); the bits of other groups are accepted and their
//   state is not saved.
// - Vertices carry a position and a colour; glVertex4 divides by w.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "web_gl/bitmap.h"
#include "web_gl/color.h"
#include "web_gl/display_lists.h"
#include "web_gl/raster.h"
#include "web_gl/vertices.h"

namespace web_gl {

// What the state machine needs from the side that draws: the browser's
// implementation works over WebGL and the emulation's state.
class Backend {
 public:
  virtual ~Backend() = default;
  // Keeps `error` for glGetError, unless an earlier one is still unread.
  virtual void RecordError(GLenum error) = 0;
  virtual Transform CurrentTransform() = 0;
  virtual BitmapUnpack CurrentUnpack() = 0;
  // The current colour outside glBegin/glEnd, for drawing that is not ours.
  virtual void CurrentColorChanged(const Color& color) = 0;
  virtual void DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count) = 0;
  // Draws the set pixels of `image` with its lower-left pixel at window
  // (x, y) and depth z, in `color`. `handle` names an uploaded copy the
  // backend may make and keep (0: none yet); a kept one is released through
  // ReleaseBitmap.
  virtual void DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double z,
                          const Color& color) = 0;
  virtual void ReleaseBitmap(std::uint32_t handle) = 0;
};

class Context {
 public:
  static constexpr int kMaxListNesting = 64;      // GL_MAX_LIST_NESTING
  static constexpr int kMaxAttribStackDepth = 16;  // GL_MAX_ATTRIB_STACK_DEPTH

  // Batches longer than this are drawn in parts before glEnd. A part is
  // 4 MB of vertices: it bounds the room a batch takes, and a strip of a
  // quarter of a million vertices still goes out as one draw, since every
  // part costs a round of WebGL calls and an upload of its own.
  static constexpr std::size_t kEarlyDrawVertices = 262144;

  explicit Context(Backend& backend, std::size_t earlyDrawVertices = kEarlyDrawVertices)
      : backend_(backend), earlyDrawVertices_(earlyDrawVertices) {}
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

  // State as glGet would report it.
  const Color& CurrentColor() const { return color_; }
  const RasterPosition& CurrentRaster() const { return raster_; }
  GLuint CurrentListBase() const { return listBase_; }
  bool InBeginEnd() const { return inBegin_; }

 private:
  enum : unsigned { kInBegin = 1, kCompiling = 2 };

  struct SavedAttributes {
    GLbitfield mask;
    GLuint listBase;
    Color color;
    RasterPosition raster;
  };
  struct Executor;

  // Kept out of line, so that the fast paths above stay small enough to be
  // inlined where the vertices are given.
  [[gnu::noinline]] void VertexSlow(float x, float y, float z);
  [[gnu::noinline]] void SetColorSlow(float r, float g, float b, float a);
  void UpdateState();
  std::size_t Gathered() const { return static_cast<std::size_t>(next_ - vertices_.data()); }
  void DrawGathered(std::size_t count);
  bool Executing() const { return !compiling_ || compileAndExecute_; }
  void Error(GLenum error) { backend_.RecordError(error); }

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

  Backend& backend_;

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
  std::vector<GLuint> offsets_;  // scratch for CallLists
};

// How glHint is answered: hints of GL 1.1 are accepted and change nothing;
// the one hint WebGL knows goes on to it.
enum class HintAction { kIgnore, kPassOn, kInvalidEnum };
HintAction ClassifyHint(GLenum target, GLenum mode);

}  // namespace web_gl
