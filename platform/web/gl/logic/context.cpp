/*
 * Runs the state machine of fixed-function OpenGL and turns it into calls on a Backend. A public
 * method that can go into a display list checks its arguments, appends a command to compiled_
 * while a list is compiled, and calls its Do method when the command is to run now. Running a list
 * calls the same Do methods, so direct and replayed calls behave alike. Vertices gather in
 * vertices_ from DoBegin to DoEnd and are drawn with the matrices then on top of the stacks. The
 * flag inBegin_ guards what GL forbids in between.
 */
#include "platform_web_gl_logic/context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace web_gl {

namespace {

double Clamped01(double v) {
  return v >= 0.0 ? std::min(v, 1.0) : 0.0;  // NaN becomes 0
}

// GL numbers the eight comparison functions consecutively from GL_NEVER to GL_ALWAYS, so a range
// check covers them.
bool IsDepthFunc(GLenum func) {
  return func >= GL_NEVER && func <= GL_ALWAYS;
}

}  // namespace

Context::Context(Backend& backend, std::size_t earlyDrawVertices)
    : backend_(backend), earlyDrawVertices_(earlyDrawVertices) {
  // Sets the enables without a call on the backend, as a new WebGL context starts with these same
  // values.
  for (std::size_t slot = 0; slot < kCapabilityCount; ++slot) fixed_.enabled[slot] = kCapabilities[slot].initially;
}

// Stores the command when a list is being compiled and tells the caller whether to run it now as
// well. With GL_COMPILE the answer is no; with GL_COMPILE_AND_EXECUTE both happen. Callers check
// their arguments first, so a refused call is never stored.
template <typename CommandType>
bool Context::Record(CommandType command) {
  if (compiling_) compiled_.push_back(std::move(command));
  return Executing();
}

Context::~Context() {
  // Uploaded bitmaps go with their lists.
  lists_.Clear([this](CommandList& commands) { ReleaseCommands(commands); });
  // A list still being compiled is not yet in lists_, so its bitmaps have to be released
  // separately.
  ReleaseCommands(compiled_);
}

// --- glBegin / glEnd ------------------------------------------------------

void Context::Begin(GLenum mode) {
  // A bad mode is reported at the call and leaves nothing in the list. Whether glBegin is allowed
  // at this point is known only when the command runs, so DoBegin checks that.
  if (!IsBeginMode(mode)) return Error(GL_INVALID_ENUM);
  if (compiling_) compiled_.push_back(BeginCommand{mode});
  if (Executing()) DoBegin(mode);
}

void Context::End() {
  if (compiling_) compiled_.push_back(EndCommand{});
  if (Executing()) DoEnd();
}

// Takes the vertices the fast path cannot: those compiled into a list, those outside
// glBegin/glEnd, and the one that arrives when next_ has reached end_.
void Context::VertexSlow(float x, float y, float z) {
  if (compiling_) compiled_.push_back(VertexCommand{x, y, z});
  if (Executing()) DoVertex(x, y, z);
}

void Context::SetColorSlow(float r, float g, float b, float a) {
  // Clamped before it is stored, so a replayed colour needs no further check.
  const Color color = ClampedColor(r, g, b, a);
  if (compiling_) compiled_.push_back(ColorCommand{color});
  if (Executing()) DoColor(color);
}

// The fast path of Vertex is open between glBegin and glEnd outside a
// list, up to the size at which the next part is drawn or the room ends.
void Context::UpdateState() {
  state_ = (inBegin_ ? kInBegin : 0u) | (compiling_ ? kCompiling : 0u);
  // Counted before next_ is set again. next_ is null until the first glBegin, which counts as
  // nothing gathered.
  const std::size_t gathered = next_ != nullptr ? Gathered() : 0;
  next_ = vertices_.data() + gathered;
  // With end_ equal to next_ there is no room, which sends each vertex through VertexSlow.
  end_ = next_;
  // The smaller limit wins: with room for 64 vertices and an early draw at 1000, the fast path
  // stops at 64 and DoVertex enlarges the room.
  if (inBegin_ && !compiling_) end_ = vertices_.data() + std::min(earlyDrawAt_, vertices_.size());
}

void Context::DoBegin(GLenum mode) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  inBegin_ = true;
  beginMode_ = mode;
  // Set again for each batch, because DrawEarly may have switched early drawing off in the one
  // before.
  earlyDrawAt_ = earlyDrawVertices_;
  // Room for one part, made once: a batch is drawn in parts of this size.
  if (vertices_.size() < std::min(earlyDrawAt_, std::size_t{kEarlyDrawVertices})) {
    vertices_.resize(std::min(earlyDrawAt_, std::size_t{kEarlyDrawVertices}));
  }
  // Must follow the resize, which may move the storage, and precede UpdateState, which counts from
  // next_.
  next_ = vertices_.data();
  UpdateState();
}

void Context::DoEnd() {
  if (!inBegin_) return Error(GL_INVALID_OPERATION);
  inBegin_ = false;
  // The count has to be taken before next_ goes back to the start. The vertices themselves stay in
  // place for DrawGathered.
  const std::size_t count = Gathered();
  next_ = vertices_.data();
  UpdateState();
  DrawGathered(count);
}

// Draws vertices_[0, count) in beginMode_.
void Context::DrawGathered(std::size_t count) {
  if (beginMode_ == GL_QUADS) {
    // WebGL has no quads, so PrepareForDrawing converts them. It gets a copy, because vertices_
    // must stay intact: DrawEarly still moves its tail to the front after this draw.
    std::vector<web_gl::Vertex> quads(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(count));
    const GLenum drawMode = PrepareForDrawing(beginMode_, quads);
    if (!quads.empty()) backend_.DrawVertices(drawMode, quads.data(), quads.size(), modelview_.Top(), projection_.Top());
    return;
  }
  // An odd vertex at the end completes no quad: 7 vertices are drawn as 6.
  if (beginMode_ == GL_QUAD_STRIP) count -= count % 2;  // quads take vertices in pairs
  if (count > 0) backend_.DrawVertices(WebGLMode(beginMode_), vertices_.data(), count, modelview_.Top(), projection_.Top());
}

void Context::DoVertex(float x, float y, float z) {
  // Outside glBegin/glEnd a vertex means nothing.
  if (!inBegin_) return;
  // Comes before the new vertex is stored, so an early draw sees only what was gathered and makes
  // room for this one.
  if (Gathered() >= earlyDrawAt_) DrawEarly();
  if (Gathered() == vertices_.size()) {
    // A batch drawn whole at glEnd outgrows the room.
    const std::size_t gathered = Gathered();
    // Doubling keeps the copying cheap over a long batch; the minimum of 64 gets it started from
    // an empty vector, since 2 * 0 would stay 0.
    vertices_.resize(std::max<std::size_t>(2 * vertices_.size(), 64));
    // The resize may have moved the storage, so next_ is rebuilt from the count taken before it.
    next_ = vertices_.data() + gathered;
  }
  *next_++ = web_gl::Vertex{x, y, z, packedColor_};
  // Reopens the fast path with the end that fits the present size and position.
  UpdateState();
}

// Draws what has been gathered of a long batch and keeps the vertices that the rest still needs to
// join on, such as the first one and the last one of a fan. SplitForEarlyDraw decides how many to
// draw and how many to keep at either end.
void Context::DrawEarly() {
  const std::size_t count = Gathered();
  EarlyDraw split;
  if (!SplitForEarlyDraw(beginMode_, count, split)) {
    // The largest std::size_t is a count never reached, so this batch makes no further attempt.
    // DoBegin sets the limit back.
    earlyDrawAt_ = static_cast<std::size_t>(-1);  // drawn whole at glEnd
    UpdateState();
    return;
  }
  DrawGathered(split.draw);
  // The kept head is already at the front; the tail moves up right behind it. With 100 vertices,
  // keepHead 1 and keepTail 1, vertex 99 goes to index 1 and gathering goes on at index 2. This
  // must follow the draw, as it overwrites vertices just drawn.
  const auto tail = vertices_.begin() + static_cast<std::ptrdiff_t>(count - split.keepTail);
  std::copy(tail, tail + static_cast<std::ptrdiff_t>(split.keepTail),
            vertices_.begin() + static_cast<std::ptrdiff_t>(split.keepHead));
  next_ = vertices_.data() + split.keepHead + split.keepTail;
  UpdateState();
}

// Changes both forms of the colour together: vertices take packedColor_, while glGet and the
// raster position read color_. Allowed between glBegin and glEnd, so there is no check of
// inBegin_.
void Context::DoColor(const Color& color) {
  color_ = color;
  packedColor_ = PackColor(color_);
}

// --- Raster position and bitmaps -----------------------------------------

void Context::RasterPos(double x, double y, double z, double w) {
  if (compiling_) compiled_.push_back(RasterPosCommand{x, y, z, w});
  if (Executing()) DoRasterPos(x, y, z, w);
}

void Context::DoRasterPos(double x, double y, double z, double w) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // Transformed with the matrices and viewport of this moment, and the current colour is fixed
  // with it: a later glColor does not change the colour of bitmaps until the next glRasterPos.
  raster_ = ComputeRasterPosition(CurrentTransform(), x, y, z, w, color_);
}

void Context::Bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
                     const GLubyte* bits) {
  if (width < 0 || height < 0) return Error(GL_INVALID_VALUE);
  // Unpacked now: the pixel-store state of this moment applies, also to a
  // bitmap compiled into a list.
  BitmapCommand bitmap{UnpackBitmap(width, height, bits, unpack_), xorig, yorig, xmove, ymove};
  if (compiling_) {
    // Must run before the move below, which empties the image. A handle set by this draw then
    // travels with the command into the list, where ReleaseCommands finds it.
    if (compileAndExecute_) DoBitmap(bitmap);
    compiled_.push_back(std::move(bitmap));
    return;
  }
  DoBitmap(bitmap);
  // Drawn once: an upload made for it goes now.
  if (bitmap.handle != 0) backend_.ReleaseBitmap(bitmap.handle);
}

// Takes the command by non-const reference because the draw may set its handle, which a list keeps
// for its next run.
void Context::DoBitmap(BitmapCommand& bitmap) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (!raster_.valid) return;  // neither drawn nor moved
  if (!bitmap.image.pixels.empty()) {
    const PixelPosition origin = BitmapOrigin(raster_.x, raster_.y, bitmap.xorig, bitmap.yorig);
    // Undoes the depth range, turning the window depth back into -1 to 1: with the range 0 to 1, z
    // = 0.75 gives (1.5 - 0 - 1) / 1 = 0.5. An empty range would divide by zero, so it gives 0.
    const double depth = fixed_.depthFar != fixed_.depthNear
                             ? (2.0 * raster_.z - fixed_.depthNear - fixed_.depthFar) / (fixed_.depthFar - fixed_.depthNear)
                             : 0.0;
    // The slot is used unchecked because GL_CULL_FACE is in the capability table.
    backend_.DrawBitmap(bitmap.image, bitmap.handle, origin.x, origin.y, depth, raster_.color, fixed_.viewport,
                        fixed_.enabled[static_cast<std::size_t>(CapabilitySlot(GL_CULL_FACE))]);
  }
  // Also reached for an empty image, which is how a glyph without pixels advances the text. The
  // position keeps its fraction, so rounding errors do not add up along a line.
  raster_.x += bitmap.xmove;
  raster_.y += bitmap.ymove;
}

// --- Display lists --------------------------------------------------------

void Context::NewList(GLuint list, GLenum mode) {
  if (list == 0) return Error(GL_INVALID_VALUE);
  if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return Error(GL_INVALID_ENUM);
  // Lists do not nest while being compiled. The old contents of the name stay callable until
  // EndList replaces them.
  if (compiling_ || inBegin_) return Error(GL_INVALID_OPERATION);
  compiling_ = true;
  compileAndExecute_ = mode == GL_COMPILE_AND_EXECUTE;
  compilingList_ = list;
  compiled_.clear();
  UpdateState();
}

void Context::EndList() {
  if (!compiling_ || inBegin_) return Error(GL_INVALID_OPERATION);
  // Cleared before UpdateState, which reads compiling_ to decide on the fast path.
  compiling_ = false;
  compileAndExecute_ = false;
  UpdateState();
  CommandList previous = lists_.Replace(compilingList_, std::move(compiled_));
  // A moved-from container has no specified contents, so an empty one is put in its place.
  compiled_ = CommandList();
  // The name may have been in use; bitmaps uploaded for its former commands would otherwise stay
  // with the backend.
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
  // Runs at once even while a list is compiled, as the caller needs the result.
  return lists_.Generate(range);
}

void Context::DeleteLists(GLuint list, GLsizei range) {
  if (range < 0) return Error(GL_INVALID_VALUE);
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // Lists going away pass through ReleaseCommands first, since only their commands know the
  // handles of uploaded bitmaps.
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
  // Ignored without an error. With n at 0 a null pointer is fine, as there is nothing to read.
  if (n > 0 && lists == nullptr) return;
  std::vector<GLuint> offsets;
  if (!DecodeListNames(n, type, lists, offsets)) return Error(GL_INVALID_ENUM);
  // Must come before the push, which moves offsets away.
  if (Executing()) DoCallLists(offsets);
  if (compiling_) compiled_.push_back(CallListsCommand{std::move(offsets)});
}

// Maps each stored command to its Do method. std::visit needs an overload for every alternative of
// Command, so a new command type does not compile until it has one here. Calling the Do methods
// and not the public ones keeps a list run under GL_COMPILE_AND_EXECUTE from being copied into the
// list being compiled.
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
  void operator()(MatrixModeCommand& c) const { context.DoMatrixMode(c.mode); }
  void operator()(LoadMatrixCommand& c) const { context.DoLoadMatrix(c.matrix); }
  void operator()(MultMatrixCommand& c) const { context.DoMultMatrix(c.matrix); }
  void operator()(PushMatrixCommand&) const { context.DoPushMatrix(); }
  void operator()(PopMatrixCommand&) const { context.DoPopMatrix(); }
  void operator()(EnableCommand& c) const { context.DoEnable(c.capability, c.enabled); }
  void operator()(ClearCommand& c) const { context.DoClear(c.mask); }
  void operator()(ClearColorCommand& c) const { context.DoClearColor(c.color); }
  void operator()(ClearDepthCommand& c) const { context.DoClearDepth(c.depth); }
  void operator()(DepthFuncCommand& c) const { context.DoDepthFunc(c.func); }
  void operator()(ShadeModelCommand& c) const { context.DoShadeModel(c.mode); }
  // Qualified, because inside Context the name Viewport means the method.
  void operator()(ViewportCommand& c) const { context.DoViewport(web_gl::Viewport{c.x, c.y, c.width, c.height}); }
  void operator()(DepthRangeCommand& c) const { context.DoDepthRange(c.zNear, c.zFar); }
  void operator()(HintCommand& c) const { context.DoHint(c.target, c.mode); }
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
  // The base is added when the call runs, not when it is compiled, and is read for each name: with
  // base 1000 the offsets 0 and 2 run lists 1000 and 1002, and a list that changes the base
  // affects the names after it.
  for (const GLuint offset : offsets) DoCallList(listBase_ + offset);
}

void Context::ReleaseCommands(CommandList& commands) {
  for (Command& command : commands) {
    if (auto* bitmap = std::get_if<BitmapCommand>(&command); bitmap != nullptr && bitmap->handle != 0) {
      backend_.ReleaseBitmap(bitmap->handle);
      // Marks the upload as gone, so a second pass over the same commands does not release it
      // again.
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
  // Everything is saved whatever the mask says; DoPopAttrib uses the mask to choose what comes
  // back.
  attribStack_.push_back(SavedAttributes{mask, listBase_, color_, raster_, fixed_});
}

void Context::DoPopAttrib() {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (attribStack_.empty()) return Error(GL_STACK_UNDERFLOW);
  // A copy, because pop_back destroys the stack's element while its values are still needed below.
  const SavedAttributes saved = attribStack_.back();
  attribStack_.pop_back();
  if (saved.mask & GL_LIST_BIT) listBase_ = saved.listBase;
  if (saved.mask & GL_CURRENT_BIT) {
    raster_ = saved.raster;
    // Goes through DoColor so that packedColor_ follows; setting color_ alone would leave later
    // vertices in the old colour.
    DoColor(saved.color);
  }
  const Fixed& was = saved.fixed;
  for (std::size_t slot = 0; slot < kCapabilityCount; ++slot) {
    // An enable comes back with GL_ENABLE_BIT or with its own group: GL_CULL_FACE returns for
    // either GL_ENABLE_BIT or GL_POLYGON_BIT.
    if (saved.mask & (GL_ENABLE_BIT | kCapabilities[slot].group)) SetEnabled(slot, was.enabled[slot]);
  }
  if (saved.mask & GL_DEPTH_BUFFER_BIT) {
    // State the backend holds too is restored through the Do methods, so both sides stay equal.
    // The shade model and matrix mode live only here and are assigned directly.
    DoDepthFunc(was.depthFunc);
    DoClearDepth(was.clearDepth);
  }
  if (saved.mask & GL_COLOR_BUFFER_BIT) DoClearColor(was.clearColor);
  if (saved.mask & GL_LIGHTING_BIT) fixed_.shadeModel = was.shadeModel;
  if (saved.mask & GL_VIEWPORT_BIT) {
    DoViewport(was.viewport);
    DoDepthRange(was.depthNear, was.depthFar);
  }
  if (saved.mask & GL_TRANSFORM_BIT) fixed_.matrixMode = was.matrixMode;
}

// --- A new context ----------------------------------------------------------

void Context::Start(GLsizei width, GLsizei height) {
  // The backend is not told, because a new WebGL context already has its viewport over the whole
  // drawing buffer.
  fixed_.viewport = web_gl::Viewport{0, 0, width, height};
}

// --- Matrices -------------------------------------------------------------

MatrixStack& Context::CurrentStack() {
  switch (fixed_.matrixMode) {
    case GL_PROJECTION: return projection_;
    case GL_TEXTURE: return texture_;
    // Only GL_MODELVIEW gets here, as MatrixMode refuses other names.
    default: return modelview_;
  }
}

const Matrix& Context::CurrentMatrix(GLenum mode) const {
  switch (mode) {
    case GL_PROJECTION: return projection_.Top();
    case GL_TEXTURE: return texture_.Top();
    default: return modelview_.Top();
  }
}

// Gathers what ComputeRasterPosition needs into one snapshot, so the raster position does not
// depend on later changes to the matrices or the viewport.
Transform Context::CurrentTransform() const {
  Transform transform;
  std::copy(modelview_.Top().begin(), modelview_.Top().end(), transform.modelview);
  std::copy(projection_.Top().begin(), projection_.Top().end(), transform.projection);
  transform.viewport[0] = fixed_.viewport.x;
  transform.viewport[1] = fixed_.viewport.y;
  transform.viewport[2] = fixed_.viewport.width;
  transform.viewport[3] = fixed_.viewport.height;
  transform.depthNear = static_cast<float>(fixed_.depthNear);
  transform.depthFar = static_cast<float>(fixed_.depthFar);
  return transform;
}

void Context::MatrixMode(GLenum mode) {
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) return Error(GL_INVALID_ENUM);
  // The mode is switched when the command runs, so matrix commands in a list act on whichever
  // stack is current at that time.
  if (Record(MatrixModeCommand{mode})) DoMatrixMode(mode);
}

void Context::DoMatrixMode(GLenum mode) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.matrixMode = mode;
}

void Context::LoadIdentity() {
  // Goes through LoadMatrix, so lists need no command of their own for it.
  LoadMatrix(Widened(IdentityMatrix()));
}

void Context::LoadMatrix(const MatrixD& matrix) {
  if (Record(LoadMatrixCommand{matrix})) DoLoadMatrix(matrix);
}

void Context::DoLoadMatrix(const MatrixD& matrix) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  Matrix& top = CurrentStack().Top();
  // Commands keep doubles, the stacks keep floats; precision is given up only here, when the
  // matrix is loaded.
  for (std::size_t k = 0; k < 16; ++k) top[k] = static_cast<float>(matrix[k]);
}

void Context::MultMatrix(const MatrixD& matrix) {
  if (Record(MultMatrixCommand{matrix})) DoMultMatrix(matrix);
}

void Context::DoMultMatrix(const MatrixD& matrix) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  Matrix& top = CurrentStack().Top();
  // The current matrix is the left factor, as in GL: after a translation and then a rotation, a
  // vertex is rotated first.
  top = Multiply(top, matrix);
}

void Context::Translate(double x, double y, double z) {
  // The matrix is built at the call, so a list stores the finished product of the arguments and a
  // replay only multiplies. Rotate and Scale do the same.
  MultMatrix(TranslationMatrix(x, y, z));
}

void Context::Rotate(double degrees, double x, double y, double z) {
  MultMatrix(RotationMatrix(degrees, x, y, z));
}

void Context::Scale(double x, double y, double z) {
  MultMatrix(ScalingMatrix(x, y, z));
}

void Context::Frustum(double left, double right, double bottom, double top, double zNear, double zFar) {
  // Equal planes would divide by zero in the matrix, and a perspective needs both depths in front
  // of the eye. The error comes at the call, so nothing goes into the list.
  if (zNear <= 0.0 || zFar <= 0.0 || left == right || bottom == top || zNear == zFar) {
    return Error(GL_INVALID_VALUE);
  }
  MultMatrix(FrustumMatrix(left, right, bottom, top, zNear, zFar));
}

void Context::Ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
  // Unlike Frustum, this accepts zero and negative depths, which a parallel projection allows.
  if (left == right || bottom == top || zNear == zFar) return Error(GL_INVALID_VALUE);
  MultMatrix(OrthoMatrix(left, right, bottom, top, zNear, zFar));
}

void Context::Perspective(double fovy, double aspect, double zNear, double zFar) {
  MatrixD matrix;
  // When PerspectiveMatrix refuses the arguments, nothing is multiplied or recorded.
  if (PerspectiveMatrix(fovy, aspect, zNear, zFar, matrix)) MultMatrix(matrix);
}

void Context::PushMatrix() {
  if (Record(PushMatrixCommand{})) DoPushMatrix();
}

void Context::DoPushMatrix() {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // The depth of the stack is known only at execution, so a compiled glPushMatrix reports its
  // overflow when the list runs. DoPopMatrix treats underflow likewise.
  if (!CurrentStack().Push()) Error(GL_STACK_OVERFLOW);
}

void Context::PopMatrix() {
  if (Record(PopMatrixCommand{})) DoPopMatrix();
}

void Context::DoPopMatrix() {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (!CurrentStack().Pop()) Error(GL_STACK_UNDERFLOW);
}

// --- Capabilities, depth, clearing, viewport ---------------------------------

void Context::Enable(GLenum capability, bool enabled) {
  // Keeps unknown names out of lists too, which is what lets DoEnable use the slot without a
  // check.
  if (CapabilitySlot(capability) < 0) return Error(GL_INVALID_ENUM);
  if (Record(EnableCommand{capability, enabled})) DoEnable(capability, enabled);
}

void Context::DoEnable(GLenum capability, bool enabled) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  SetEnabled(static_cast<std::size_t>(CapabilitySlot(capability)), enabled);
}

// Shared by glEnable, glDisable and the attribute stack. An unchanged value costs no backend call,
// which works only as long as fixed_.enabled agrees with WebGL. Capabilities WebGL lacks, such as
// GL_LIGHTING, are just remembered.
void Context::SetEnabled(std::size_t slot, bool enabled) {
  if (fixed_.enabled[slot] == enabled) return;
  fixed_.enabled[slot] = enabled;
  if (kCapabilities[slot].webgl) backend_.SetCapability(kCapabilities[slot].name, enabled);
}

// Answers at once, also while a list is compiled, and reports the state as executed so far: a
// glEnable that was only compiled does not show.
bool Context::IsEnabled(GLenum capability) {
  const int slot = CapabilitySlot(capability);
  if (slot < 0) {
    Error(GL_INVALID_ENUM);
    return false;
  }
  if (inBegin_) {
    Error(GL_INVALID_OPERATION);
    return false;
  }
  return fixed_.enabled[static_cast<std::size_t>(slot)];
}

void Context::Clear(GLbitfield mask) {
  constexpr GLbitfield kBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  // One unknown bit refuses the whole call. The accumulation bit is valid in GL, so it passes here
  // and is dropped in DoClear.
  if (mask & ~(kBuffers | GL_ACCUM_BUFFER_BIT)) return Error(GL_INVALID_VALUE);
  if (Record(ClearCommand{mask})) DoClear(mask);
}

void Context::DoClear(GLbitfield mask) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // There is no accumulation buffer: clearing it does nothing.
  mask &= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (mask != 0) backend_.Clear(mask);
}

void Context::ClearColor(float r, float g, float b, float a) {
  const Color color = ClampedColor(r, g, b, a);
  if (Record(ClearColorCommand{color})) DoClearColor(color);
}

void Context::DoClearColor(const Color& color) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.clearColor = color;
  backend_.SetClearColor(color);
}

void Context::ClearDepth(double depth) {
  // Clamped before recording, so the stored command and glGet both show the value that is used.
  depth = Clamped01(depth);
  if (Record(ClearDepthCommand{depth})) DoClearDepth(depth);
}

void Context::DoClearDepth(double depth) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.clearDepth = depth;
  backend_.SetClearDepth(depth);
}

void Context::DepthFunc(GLenum func) {
  if (!IsDepthFunc(func)) return Error(GL_INVALID_ENUM);
  if (Record(DepthFuncCommand{func})) DoDepthFunc(func);
}

void Context::DoDepthFunc(GLenum func) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.depthFunc = func;
  backend_.SetDepthFunc(func);
}

void Context::DepthRange(double zNear, double zFar) {
  // Each end is clamped by itself and their order is kept: near 1 and far 0 is a valid, reversed
  // range.
  zNear = Clamped01(zNear);
  zFar = Clamped01(zFar);
  if (Record(DepthRangeCommand{zNear, zFar})) DoDepthRange(zNear, zFar);
}

void Context::DoDepthRange(double zNear, double zFar) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.depthNear = zNear;
  fixed_.depthFar = zFar;
  backend_.SetDepthRange(zNear, zFar);
}

void Context::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  // Checked only here, since DoViewport otherwise receives values that passed this check or came
  // from the state.
  if (width < 0 || height < 0) return Error(GL_INVALID_VALUE);
  if (Record(ViewportCommand{x, y, width, height})) DoViewport(web_gl::Viewport{x, y, width, height});
}

void Context::DoViewport(const web_gl::Viewport& viewport) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  fixed_.viewport = viewport;
  backend_.SetViewport(viewport);
}

void Context::ShadeModel(GLenum mode) {
  if (mode != GL_FLAT && mode != GL_SMOOTH) return Error(GL_INVALID_ENUM);
  if (Record(ShadeModelCommand{mode})) DoShadeModel(mode);
}

void Context::DoShadeModel(GLenum mode) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // Kept for glGet and the attribute stack, without a backend call.
  fixed_.shadeModel = mode;
}

void Context::Hint(GLenum target, GLenum mode) {
  // Classified at the call for the error and again in DoHint for the action, so an ignored hint is
  // still recorded but reaches no backend.
  if (ClassifyHint(target, mode) == HintAction::kInvalidEnum) return Error(GL_INVALID_ENUM);
  if (Record(HintCommand{target, mode})) DoHint(target, mode);
}

void Context::DoHint(GLenum target, GLenum mode) {
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  if (ClassifyHint(target, mode) == HintAction::kPassOn) backend_.SetHint(target, mode);
}

// --- Pixel store, queries, errors ---------------------------------------------

void Context::PixelStore(GLenum name, GLint value) {
  // Pixel-store calls take effect at once and never go into a list, which is why Bitmap can unpack
  // with unpack_ while compiling.
  if (inBegin_) return Error(GL_INVALID_OPERATION);
  // The names fall into three kinds, each with its own rule: an alignment is 1, 2, 4 or 8, a flag
  // is any value, a count is not negative. A name of no kind is refused before anything is
  // changed.
  const bool alignment = name == GL_UNPACK_ALIGNMENT || name == GL_PACK_ALIGNMENT;
  const bool flag = name == GL_UNPACK_SWAP_BYTES || name == GL_UNPACK_LSB_FIRST || name == GL_PACK_SWAP_BYTES ||
                    name == GL_PACK_LSB_FIRST;
  const bool count = name == GL_UNPACK_ROW_LENGTH || name == GL_UNPACK_SKIP_ROWS || name == GL_UNPACK_SKIP_PIXELS ||
                     name == GL_PACK_ROW_LENGTH || name == GL_PACK_SKIP_ROWS || name == GL_PACK_SKIP_PIXELS;
  if (!alignment && !flag && !count) return Error(GL_INVALID_ENUM);
  if (alignment && value != 1 && value != 2 && value != 4 && value != 8) return Error(GL_INVALID_VALUE);
  if (count && value < 0) return Error(GL_INVALID_VALUE);
  // Reduced to 0 or 1, so glGet returns 1 for a flag that was set with 5.
  if (flag) value = value != 0 ? 1 : 0;
  switch (name) {
    case GL_UNPACK_SWAP_BYTES: unpackSwapBytes_ = value != 0; break;
    case GL_UNPACK_LSB_FIRST: unpack_.lsbFirst = value != 0; break;
    case GL_UNPACK_ROW_LENGTH: unpack_.rowLength = value; break;
    case GL_UNPACK_SKIP_ROWS: unpack_.skipRows = value; break;
    case GL_UNPACK_SKIP_PIXELS: unpack_.skipPixels = value; break;
    case GL_UNPACK_ALIGNMENT: unpack_.alignment = value; break;
    // The positions in pack_ are a convention shared with Get, which must read them in the same
    // order.
    case GL_PACK_SWAP_BYTES: pack_[0] = value; break;
    case GL_PACK_LSB_FIRST: pack_[1] = value; break;
    case GL_PACK_ROW_LENGTH: pack_[2] = value; break;
    case GL_PACK_SKIP_ROWS: pack_[3] = value; break;
    case GL_PACK_SKIP_PIXELS: pack_[4] = value; break;
    default: pack_[5] = value; break;  // GL_PACK_ALIGNMENT
  }
}

bool Context::Get(GLenum name, GetValues& out) {
  // Emptied first, so out holds a count of 0 when the query fails.
  out = GetValues{};
  if (inBegin_) {
    Error(GL_INVALID_OPERATION);
    return false;
  }
  auto put = [&out](std::initializer_list<double> values) {
    for (const double v : values) out.values[out.count++] = v;
  };
  auto putMatrix = [&out](const Matrix& m) {
    for (const float v : m) out.values[out.count++] = v;
  };
  auto putColor = [&out, &put](const Color& c) {
    put({c.r, c.g, c.b, c.a});
    // Tells IntegerOf to scale the values to the whole integer range and not to round them to 0 or
    // 1.
    out.normalized = true;
  };
  switch (name) {
    case GL_MATRIX_MODE: put({static_cast<double>(fixed_.matrixMode)}); break;
    case GL_MODELVIEW_MATRIX: putMatrix(modelview_.Top()); break;
    case GL_PROJECTION_MATRIX: putMatrix(projection_.Top()); break;
    case GL_TEXTURE_MATRIX: putMatrix(texture_.Top()); break;
    case GL_MODELVIEW_STACK_DEPTH: put({static_cast<double>(modelview_.Depth())}); break;
    case GL_PROJECTION_STACK_DEPTH: put({static_cast<double>(projection_.Depth())}); break;
    case GL_TEXTURE_STACK_DEPTH: put({static_cast<double>(texture_.Depth())}); break;
    case GL_MAX_MODELVIEW_STACK_DEPTH: put({static_cast<double>(kMaxModelviewStackDepth)}); break;
    case GL_MAX_PROJECTION_STACK_DEPTH: put({static_cast<double>(kMaxProjectionStackDepth)}); break;
    case GL_MAX_TEXTURE_STACK_DEPTH: put({static_cast<double>(kMaxTextureStackDepth)}); break;
    case GL_VIEWPORT:
      put({static_cast<double>(fixed_.viewport.x), static_cast<double>(fixed_.viewport.y),
           static_cast<double>(fixed_.viewport.width), static_cast<double>(fixed_.viewport.height)});
      break;
    case GL_DEPTH_RANGE:
      put({fixed_.depthNear, fixed_.depthFar});
      out.normalized = true;
      break;
    case GL_DEPTH_FUNC: put({static_cast<double>(fixed_.depthFunc)}); break;
    case GL_DEPTH_CLEAR_VALUE:
      put({fixed_.clearDepth});
      out.normalized = true;
      break;
    case GL_COLOR_CLEAR_VALUE: putColor(fixed_.clearColor); break;
    case GL_SHADE_MODEL: put({static_cast<double>(fixed_.shadeModel)}); break;
    case GL_LIST_BASE: put({static_cast<double>(listBase_)}); break;
    // 0 means that no list is being compiled, which is unambiguous because NewList refuses 0 as a
    // name.
    case GL_LIST_INDEX: put({static_cast<double>(compiling_ ? compilingList_ : 0)}); break;
    case GL_LIST_MODE:
      put({static_cast<double>(compiling_ ? (compileAndExecute_ ? GL_COMPILE_AND_EXECUTE : GL_COMPILE) : 0)});
      break;
    case GL_MAX_LIST_NESTING: put({static_cast<double>(kMaxListNesting)}); break;
    case GL_ATTRIB_STACK_DEPTH: put({static_cast<double>(attribStack_.size())}); break;
    case GL_MAX_ATTRIB_STACK_DEPTH: put({static_cast<double>(kMaxAttribStackDepth)}); break;
    case GL_CURRENT_COLOR: putColor(color_); break;
    case GL_CURRENT_RASTER_COLOR: putColor(raster_.color); break;
    case GL_CURRENT_RASTER_POSITION: put({raster_.x, raster_.y, raster_.z, 1.0}); break;
    case GL_CURRENT_RASTER_POSITION_VALID:
      put({raster_.valid ? 1.0 : 0.0});
     
      break;
    case GL_UNPACK_SWAP_BYTES: put({unpackSwapBytes_ ? 1.0 : 0.0}); break;
    case GL_UNPACK_LSB_FIRST: put({unpack_.lsbFirst ? 1.0 : 0.0}); break;
    case GL_UNPACK_ROW_LENGTH: put({static_cast<double>(unpack_.rowLength)}); break;
    case GL_UNPACK_SKIP_ROWS: put({static_cast<double>(unpack_.skipRows)}); break;
    case GL_UNPACK_SKIP_PIXELS: put({static_cast<double>(unpack_.skipPixels)}); break;
    case GL_UNPACK_ALIGNMENT: put({static_cast<double>(unpack_.alignment)}); break;
    case GL_PACK_SWAP_BYTES: put({static_cast<double>(pack_[0])}); break;
    case GL_PACK_LSB_FIRST: put({static_cast<double>(pack_[1])}); break;
    case GL_PACK_ROW_LENGTH: put({static_cast<double>(pack_[2])}); break;
    case GL_PACK_SKIP_ROWS: put({static_cast<double>(pack_[3])}); break;
    case GL_PACK_SKIP_PIXELS: put({static_cast<double>(pack_[4])}); break;
    case GL_PACK_ALIGNMENT: put({static_cast<double>(pack_[5])}); break;
    default: {
      // A name that is no state variable may still be a capability, so glGet also reads every
      // enable in the table, as 1 or 0.
      const int slot = CapabilitySlot(name);
      if (slot < 0) {
        Error(GL_INVALID_ENUM);
        return false;
      }
      put({fixed_.enabled[static_cast<std::size_t>(slot)] ? 1.0 : 0.0});
     
      break;
    }
  }
  return true;
}

GLenum Context::TakeError() {
  const GLenum error = error_;
  error_ = GL_NO_ERROR;
  // The backend is asked only when this layer has no error of its own, so with one on each side it
  // takes two calls to see both.
  return error != GL_NO_ERROR ? error : backend_.TakeError();
}

// --- Hints ----------------------------------------------------------------

HintAction ClassifyHint(GLenum target, GLenum mode) {
  // The mode is checked before the target, so even a hint that would be ignored must have a valid
  // one.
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
