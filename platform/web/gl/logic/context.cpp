#include "web_gl/context.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace web_gl {

Context::~Context() {
  // Uploaded bitmaps go with their lists.
  lists_.Clear([this](CommandList& commands) { ReleaseCommands(commands); });
  ReleaseCommands(compiled_);
}

// --- glBegin / glEnd ------------------------------------------------------

void Context::Begin(GLenum mode) {
  if (!IsBeginMode(mode)) return Error(GL_INVALID_ENUM);
  if (compiling_) compiled_.push_back(BeginCommand{mode});
  if (Executing()) DoBegin(mode);
}

void Context::End() {
  if (compiling_) compiled_.push_back(EndCommand{});
  if (Executing()) DoEnd();
}

void Context::VertexSlow(float x, float y, float z) {
  if (compiling_) compiled_.push_back(VertexCommand{x, y, z});
  if (Executing()) DoVertex(x, y, z);
}

void Context::SetColorSlow(float r, float g, float b, float a) {
  const Color color = ClampedColor(r, g, b, a);
  if (compiling_) compiled_.push_back(ColorCommand{color});
  if (Executing()) DoColor(color);
}

// The fast path of Vertex is open between glBegin and glEnd outside a
// list, up to the size at which the next part is drawn or the room ends.
void Context::UpdateState() {
  state_ = (inBegin_ ? kInBegin : 0u) | (compiling_ ? kCompiling : 0u);
  const std::size_t gathered = next_ != nullptr ? Gathered() : 0;
  next_ = vertices_.data() + gathered;
  end_ = next_;
  if (inBegin_ && !compiling_) end_ = vertices_.data() + std::min(earlyDrawAt_, vertices_.size());
}

void Context::DoBegin(GLenum mode) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  inBegin_ = true;
  beginMode_ = mode;
  earlyDrawAt_ = earlyDrawVertices_;
  // Room for one part, made once: a batch is drawn in parts of this size.
  if (vertices_.size() < std::min(earlyDrawAt_, std::size_t{kEarlyDrawVertices})) {
    vertices_.resize(std::min(earlyDrawAt_, std::size_t{kEarlyDrawVertices}));
  }
  next_ = vertices_.data();
  UpdateState();
}

void Context::DoEnd() {
  if (!inBegin_) return Error(GL_INVALID_OPERATION);
  inBegin_ = false;
  const std::size_t count = Gathered();
  next_ = vertices_.data();
  UpdateState();
  DrawGathered(count);
  // The colour may have changed with every vertex.
  backend_.CurrentColorChanged(color_);
}

// Draws vertices_[0, count) in beginMode_.
void Context::DrawGathered(std::size_t count) {
  if (beginMode_ == GL_QUADS) {
    std::vector<web_gl::Vertex> quads(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(count));
    const GLenum drawMode = PrepareForDrawing(beginMode_, quads);
    if (!quads.empty()) backend_.DrawVertices(drawMode, quads.data(), quads.size());
    return;
  }
  if (beginMode_ == GL_QUAD_STRIP) count -= count % 2;  // quads take vertices in pairs
  if (count > 0) backend_.DrawVertices(WebGLMode(beginMode_), vertices_.data(), count);
}

void Context::DoVertex(float x, float y, float z) {
  // Outside glBegin/glEnd a vertex means nothing.
  if (!inBegin_) return;
  if (Gathered() >= earlyDrawAt_) DrawEarly();
  if (Gathered() == vertices_.size()) {
    // A batch drawn whole at glEnd outgrows the room.
    const std::size_t gathered = Gathered();
    vertices_.resize(std::max<std::size_t>(2 * vertices_.size(), 64));
    next_ = vertices_.data() + gathered;
  }
  *next_++ = web_gl::Vertex{x, y, z, packedColor_};
  UpdateState();
}

void Context::DrawEarly() {
  const std::size_t count = Gathered();
  EarlyDraw split;
  if (!SplitForEarlyDraw(beginMode_, count, split)) {
    earlyDrawAt_ = static_cast<std::size_t>(-1);  // drawn whole at glEnd
    UpdateState();
    return;
  }
  DrawGathered(split.draw);
  const auto tail = vertices_.begin() + static_cast<std::ptrdiff_t>(count - split.keepTail);
  std::copy(tail, tail + static_cast<std::ptrdiff_t>(split.keepTail),
            vertices_.begin() + static_cast<std::ptrdiff_t>(split.keepHead));
  next_ = vertices_.data() + split.keepHead + split.keepTail;
  UpdateState();
}

void Context::DoColor(const Color& color) {
  color_ = color;
  packedColor_ = PackColor(color_);
  if (!inBegin_) backend_.CurrentColorChanged(color_);
}

// --- Raster position and bitmaps -----------------------------------------

void Context::RasterPos(double x, double y, double z, double w) {
  if (compiling_) compiled_.push_back(RasterPosCommand{x, y, z, w});
  if (Executing()) DoRasterPos(x, y, z, w);
}

void Context::DoRasterPos(double x, double y, double z, double w) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  raster_ = ComputeRasterPosition(backend_.CurrentTransform(), x, y, z, w, color_);
}

void Context::Bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
                     const GLubyte* bits) {
  if (width < 0 || height < 0) return Error(GL_INVALID_VALUE);
  // Unpacked now: the pixel-store state of this moment applies, also to a
  // bitmap compiled into a list.
  BitmapCommand bitmap{UnpackBitmap(width, height, bits, backend_.CurrentUnpack()), xorig, yorig, xmove, ymove};
  if (compiling_) {
    if (compileAndExecute_) DoBitmap(bitmap);
    compiled_.push_back(std::move(bitmap));
    return;
  }
  DoBitmap(bitmap);
  // Drawn once: an upload made for it goes now.
  if (bitmap.handle != 0) backend_.ReleaseBitmap(bitmap.handle);
}

void Context::DoBitmap(BitmapCommand& bitmap) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (!raster_.valid) return;  // neither drawn nor moved
  if (!bitmap.image.pixels.empty()) {
    const PixelPosition origin = BitmapOrigin(raster_.x, raster_.y, bitmap.xorig, bitmap.yorig);
    backend_.DrawBitmap(bitmap.image, bitmap.handle, origin.x, origin.y, raster_.z, raster_.color);
  }
  raster_.x += bitmap.xmove;
  raster_.y += bitmap.ymove;
}

// --- Display lists --------------------------------------------------------

void Context::NewList(GLuint list, GLenum mode) {
  if (list == 0) return Error(GL_INVALID_VALUE);
  if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return Error(GL_INVALID_ENUM);
  if (compiling_ || inBegin_) return Error(GL_INVALID_OPERATION);
  compiling_ = true;
  compileAndExecute_ = mode == GL_COMPILE_AND_EXECUTE;
  compilingList_ = list;
  compiled_.clear();
  UpdateState();
}

void Context::EndList() {
  if (!compiling_ || inBegin_) return Error(GL_INVALID_OPERATION);
  compiling_ = false;
  compileAndExecute_ = false;
  UpdateState();
  CommandList previous = lists_.Replace(compilingList_, std::move(compiled_));
  compiled_ = CommandList();
  ReleaseCommands(previous);
}

GLuint Context::GenLists(GLsizei range) {
  if (range < 0) {
    Error(GL_INVALID_VALUE);
    return 0;
  }
  if (inBegin_) {
    Error(GL_INVALID_OPERATION);
    return 0;
  }
  return lists_.Generate(range);
}

void Context::DeleteLists(GLuint list, GLsizei range) {
  if (range < 0) return Error(GL_INVALID_VALUE);
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  lists_.Delete(list, range, [this](CommandList& commands) { ReleaseCommands(commands); });
}

bool Context::IsList(GLuint list) const {
  return lists_.Contains(list);
}

void Context::ListBase(GLuint base) {
  if (compiling_) compiled_.push_back(ListBaseCommand{base});
  if (Executing()) DoListBase(base);
}

void Context::DoListBase(GLuint base) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  listBase_ = base;
}

void Context::CallList(GLuint list) {
  if (compiling_) compiled_.push_back(CallListCommand{list});
  if (Executing()) DoCallList(list);
}

void Context::CallLists(GLsizei n, GLenum type, const void* lists) {
  if (n < 0) return Error(GL_INVALID_VALUE);
  if (n > 0 && lists == nullptr) return;
  std::vector<GLuint> offsets;
  if (!DecodeListNames(n, type, lists, offsets)) return Error(GL_INVALID_ENUM);
  if (Executing()) DoCallLists(offsets);
  if (compiling_) compiled_.push_back(CallListsCommand{std::move(offsets)});
}

struct Context::Executor {
  Context& context;
  void operator()(BitmapCommand& c) const { context.DoBitmap(c); }
  void operator()(RasterPosCommand& c) const { context.DoRasterPos(c.x, c.y, c.z, c.w); }
  void operator()(ColorCommand& c) const { context.DoColor(c.color); }
  void operator()(BeginCommand& c) const { context.DoBegin(c.mode); }
  void operator()(VertexCommand& c) const { context.DoVertex(c.x, c.y, c.z); }
  void operator()(EndCommand&) const { context.DoEnd(); }
  void operator()(ListBaseCommand& c) const { context.DoListBase(c.base); }
  void operator()(CallListCommand& c) const { context.DoCallList(c.list); }
  void operator()(CallListsCommand& c) const { context.DoCallLists(c.offsets); }
  void operator()(PushAttribCommand& c) const { context.DoPushAttrib(c.mask); }
  void operator()(PopAttribCommand&) const { context.DoPopAttrib(); }
};

void Context::DoCallList(GLuint list) {
  // Deeper calls are ignored, as GL ignores them.
  if (nesting_ >= kMaxListNesting) return;
  CommandList* commands = lists_.Find(list);
  if (commands == nullptr) return;  // names not in use do nothing
  ++nesting_;
  // Commands only read and draw: nothing run from a list adds or removes
  // lists, so the list stays where it is while it runs.
  for (Command& command : *commands) std::visit(Executor{*this}, command);
  --nesting_;
}

void Context::DoCallLists(const std::vector<GLuint>& offsets) {
  for (const GLuint offset : offsets) DoCallList(listBase_ + offset);
}

void Context::ReleaseCommands(CommandList& commands) {
  for (Command& command : commands) {
    if (auto* bitmap = std::get_if<BitmapCommand>(&command); bitmap != nullptr && bitmap->handle != 0) {
      backend_.ReleaseBitmap(bitmap->handle);
      bitmap->handle = 0;
    }
  }
}

// --- Attribute stack ------------------------------------------------------

void Context::PushAttrib(GLbitfield mask) {
  if (compiling_) compiled_.push_back(PushAttribCommand{mask});
  if (Executing()) DoPushAttrib(mask);
}

void Context::PopAttrib() {
  if (compiling_) compiled_.push_back(PopAttribCommand{});
  if (Executing()) DoPopAttrib();
}

void Context::DoPushAttrib(GLbitfield mask) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (static_cast<int>(attribStack_.size()) >= kMaxAttribStackDepth) return Error(GL_STACK_OVERFLOW);
  attribStack_.push_back(SavedAttributes{mask, listBase_, color_, raster_});
}

void Context::DoPopAttrib() {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (attribStack_.empty()) return Error(GL_STACK_UNDERFLOW);
  const SavedAttributes saved = attribStack_.back();
  attribStack_.pop_back();
  if (saved.mask & GL_LIST_BIT) listBase_ = saved.listBase;
  if (saved.mask & GL_CURRENT_BIT) {
    raster_ = saved.raster;
    DoColor(saved.color);
  }
}

// --- Hints ----------------------------------------------------------------

HintAction ClassifyHint(GLenum target, GLenum mode) {
  if (mode != GL_FASTEST && mode != GL_NICEST && mode != GL_DONT_CARE) return HintAction::kInvalidEnum;
  switch (target) {
    case GL_PERSPECTIVE_CORRECTION_HINT:
    case GL_POINT_SMOOTH_HINT:
    case GL_LINE_SMOOTH_HINT:
    case GL_POLYGON_SMOOTH_HINT:
    case GL_FOG_HINT:
      return HintAction::kIgnore;  // a hint may be ignored; WebGL has none of these
    case GL_GENERATE_MIPMAP_HINT:
      return HintAction::kPassOn;
    default:
      return HintAction::kInvalidEnum;
  }
}

}  // namespace web_gl
