// GL's rules over the drawing side: immediate-mode vertices, the current and
// raster colours, bitmaps, display lists, the attribute stack and errors.
// (The matrices, capabilities and the rest of the fixed state: state_test.cpp.)
#include "platform_web_gl_logic/context.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "recording_backend.h"

namespace {

using web_gl::Context;

// Drives a Context with GL-style calls and checks what reaches a RecordingBackend: vertex draws,
// bitmaps and the uploads still held. The fixture gives each test its own context in a 640 x 480
// window, and the tests then read back its colour, raster position, list base and errors. Expected
// vertex colours are packed with red in the lowest byte. The last group feeds the same vertices to
// two contexts with different batch limits and compares the primitives their draws amount to,
// since the draws themselves differ.
std::uint32_t Rgba(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(a) << 24;
}

class ContextTest : public testing::Test {
 protected:
  // A glyph list as a bitmap font makes them: one bitmap of `width` x 2
  // pixels, all set, moving the raster position by `advance`.
  void MakeGlyph(GLuint list, int width, float advance) {
    // Two rows at the default alignment of 4 fit in these 16 bytes up to a width of 64 pixels, 8
    // bytes a row. A wider glyph would need a larger array.
    static const GLubyte kBits[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    context.NewList(list, GL_COMPILE);
    // With width 0 the height is 0 and the bits are null too, so the recorded call has no image
    // and only moves the raster position, as a space does.
    context.Bitmap(width, width > 0 ? 2 : 0, 0.0f, 0.0f, advance, 0.0f, width > 0 ? kBits : nullptr);
    context.EndList();
  }

  // Gives the window x of the bitmaps in the order drawn. The backend's record is not cleared
  // here, so draws made earlier in the same test are included.
  std::vector<int> BitmapXs() const {
    std::vector<int> xs;
    for (const DrawnBitmap& b : backend.bitmaps) xs.push_back(b.x);
    return xs;
  }

  // Every error raised so far, oldest first (glGetError keeps only the
  // first until it is read, so each is read as it comes).
  std::vector<GLenum> Errors() {
    // Reading an error clears it, so the loop ends at GL_NO_ERROR. What it read stays in the
    // member, and a second call returns the earlier errors as well.
    for (GLenum e; (e = context.TakeError()) != GL_NO_ERROR;) errors.push_back(e);
    return errors;
  }

  RecordingBackend backend;
  // Built from backend, so it must stay declared after it: members are constructed in this order
  // and destroyed in reverse, which keeps the backend alive for as long as the context.
  Context context{backend};
  std::vector<GLenum> errors;

  // With no transform set, a position p in -1..1 lands at x = (p + 1) * 320 and y = (p + 1) * 240.
  // The expected raster positions below come from this size.
  void SetUp() override { context.Start(640, 480); }
};

// --- Immediate mode -------------------------------------------------------

TEST_F(ContextTest, OneStripIsOneDrawOfItsVerticesWithTheirColours) {
  context.Begin(GL_TRIANGLE_STRIP);
  context.SetColor(0.0f, 0.0f, 0.9f, 1.0f);
  context.Vertex(1.0f, 2.0f, 3.0f);
  context.SetColor(0.455f, 0.39f, 0.196f, 1.0f);
  context.Vertex(4.0f, 5.0f, 6.0f);
  context.Vertex(7.0f, 8.0f, 9.0f);  // keeps the colour before it
  EXPECT_TRUE(backend.vertexDraws.empty()) << "drawn before glEnd";
  context.End();

  // ASSERT rather than EXPECT, because the lines below index into the draw and its vertices.
  ASSERT_EQ(backend.vertexDraws.size(), 1u);
  const auto& draw = backend.vertexDraws[0];
  EXPECT_EQ(draw.mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
  ASSERT_EQ(draw.vertices.size(), 3u);
  EXPECT_EQ(draw.vertices[0].x, 1.0f);
  EXPECT_EQ(draw.vertices[2].z, 9.0f);
  // round(c * 255): 0.9 -> 230 (229.5), 0.455 -> 116, 0.39 -> 99, 0.196 -> 50.
  EXPECT_EQ(draw.vertices[0].color, Rgba(0, 0, 230, 255));
  EXPECT_EQ(draw.vertices[1].color, Rgba(116, 99, 50, 255));
  EXPECT_EQ(draw.vertices[2].color, Rgba(116, 99, 50, 255));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ContextTest, ColoursAreClampedWhenGiven) {
  // Values far out of range show that the clamp happens at SetColor: CurrentColor already reads 1,
  // 0, 0.5, 1 before anything is drawn. In the vertex 0.5 becomes 128, from 127.5 rounded up.
  context.SetColor(255.0f, -3.0f, 0.5f, 2.0f);
  EXPECT_EQ(context.CurrentColor().r, 1.0f);
  EXPECT_EQ(context.CurrentColor().g, 0.0f);
  EXPECT_EQ(context.CurrentColor().b, 0.5f);
  EXPECT_EQ(context.CurrentColor().a, 1.0f);
  context.Begin(GL_POINTS);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_EQ(backend.vertexDraws.at(0).vertices.at(0).color, Rgba(255, 0, 128, 255));
}

// Each component is clamped to [0, 1] when given, NaN to 0, and carried as
// round(c * 255). Every case is given in each of the four places, outside
// glBegin and between glBegin and glEnd, so that no component lands in
// another's byte on either path.
struct ComponentCase {
  float given;
  float kept;
  int byte;
};

TEST_F(ContextTest, EachComponentIsClampedAndRoundedIntoItsOwnByte) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Around the rounding: 0.0019 and 0.002 times 255 are 0.48 and 0.51,
  // 0.998 and 0.999 times 255 are 254.49 and 254.74.
  const ComponentCase cases[] = {
      {nan, 0.0f, 0},      {-infinity, 0.0f, 0},  {infinity, 1.0f, 255}, {-0.5f, 0.0f, 0},
      {1.5f, 1.0f, 255},   {0.0f, 0.0f, 0},       {1.0f, 1.0f, 255},     {0.0019f, 0.0019f, 0},
      {0.002f, 0.002f, 1}, {0.998f, 0.998f, 254}, {0.999f, 0.999f, 255},
  };
  // The three other places hold this value, which packs to 51. A component written to the wrong
  // byte would therefore disturb a 51 or leave one where c.byte belongs.
  constexpr float kOther = 0.2f;  // 51
  for (const bool inBegin : {false, true}) {
    for (const ComponentCase& c : cases) {
      for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(testing::Message()
                     << c.given << " in place " << place << (inBegin ? " inside" : " outside") << " glBegin");
        float rgba[4] = {kOther, kOther, kOther, kOther};
        rgba[place] = c.given;
        int bytes[4] = {51, 51, 51, 51};
        bytes[place] = c.byte;
        // Outside, the colour is already current when the batch opens; inside, it is set on the
        // open batch. Exactly one of the two SetColor calls runs in each round.
        if (!inBegin) context.SetColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        context.Begin(GL_POINTS);
        if (inBegin) context.SetColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        context.Vertex(0.0f, 0.0f, 0.0f);
        context.End();
        const web_gl::Color& kept = context.CurrentColor();
        // Picks the component under test. A NaN that was kept would fail here, since NaN compares
        // unequal to everything, the expected 0 included.
        EXPECT_EQ((place == 0 ? kept.r : place == 1 ? kept.g : place == 2 ? kept.b : kept.a), c.kept);
        // The same context serves all rounds and the draws pile up in the backend, so back() is
        // the one just made.
        EXPECT_EQ(backend.vertexDraws.back().vertices.at(0).color,
                  Rgba(bytes[0], bytes[1], bytes[2], bytes[3]));
      }
    }
  }
}

// No colour is set inside the pair, so the vertex can only have taken red from the state before
// Begin.
TEST_F(ContextTest, TheFirstVerticesTakeTheColourGivenBeforeGlBegin) {
  context.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
  context.Begin(GL_LINES);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.Vertex(1.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_EQ(backend.vertexDraws.at(0).vertices.at(0).color, Rgba(255, 0, 0, 255));
}

TEST_F(ContextTest, TheColourLeftByTheLastVertexStaysCurrentAfterGlEnd) {
  context.Begin(GL_POINTS);
  context.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_EQ(context.CurrentColor().g, 1.0f);
  EXPECT_EQ(context.CurrentColor().r, 0.0f);
  // This batch sets no colour of its own, so green in its vertex shows that the colour set inside
  // the first pair outlived End.
  context.Begin(GL_POINTS);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_EQ(backend.vertexDraws.at(1).vertices.at(0).color, Rgba(0, 255, 0, 255));
}

TEST_F(ContextTest, EachStripStartsEmpty) {
  for (int strip = 0; strip < 2; ++strip) {
    context.Begin(GL_TRIANGLE_STRIP);
    for (int k = 0; k < 3; ++k) context.Vertex(static_cast<float>(k), 0.0f, 0.0f);
    context.End();
  }
  ASSERT_EQ(backend.vertexDraws.size(), 2u);
  // Vertices left over from the first strip would make this 6.
  EXPECT_EQ(backend.vertexDraws[1].vertices.size(), 3u);
}

// Pairs the mode and vertex count given to Begin and End with the mode and count the backend
// should receive. They differ for quads, quad strips and polygons, which WebGL has no modes for.
struct ModeCase {
  const char* name;
  GLenum mode;
  int vertices;
  GLenum drawnAs;
  int drawn;
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Takes ContextTest for the ready context and WithParamInterface for the case, as TestWithParam
// would bring in a second testing::Test base.
class BeginModeTest : public ContextTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(BeginModeTest, IsDrawnAsWebGLCan) {
  const ModeCase& c = GetParam();
  context.Begin(c.mode);
  for (int k = 0; k < c.vertices; ++k) context.Vertex(static_cast<float>(k), 0.0f, 0.0f);
  context.End();
  ASSERT_EQ(backend.vertexDraws.size(), 1u);
  EXPECT_EQ(backend.vertexDraws[0].mode, c.drawnAs);
  EXPECT_EQ(static_cast<int>(backend.vertexDraws[0].vertices.size()), c.drawn);
}

// Incomplete quads are dropped. Nine GL_QUADS vertices make two quads and leave one over: 2 quads
// * 2 triangles * 3 vertices = 12. Seven quad strip vertices keep 6, as the odd last one completes
// no pair.
INSTANTIATE_TEST_SUITE_P(
    Modes, BeginModeTest,
    testing::Values(ModeCase{"TriangleStrip", GL_TRIANGLE_STRIP, 5, GL_TRIANGLE_STRIP, 5},
                    ModeCase{"Triangles", GL_TRIANGLES, 6, GL_TRIANGLES, 6},
                    ModeCase{"Points", GL_POINTS, 2, GL_POINTS, 2},
                    ModeCase{"LineLoop", GL_LINE_LOOP, 3, GL_LINE_LOOP, 3},
                    ModeCase{"QuadsAsTwoTrianglesEach", GL_QUADS, 9, GL_TRIANGLES, 12},
                    ModeCase{"QuadStripAsTriangleStrip", GL_QUAD_STRIP, 7, GL_TRIANGLE_STRIP, 6},
                    ModeCase{"PolygonAsTriangleFan", GL_POLYGON, 5, GL_TRIANGLE_FAN, 5}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(ContextTest, AQuadKeepsItsCornersInOrder) {
  context.Begin(GL_QUADS);
  for (int k = 0; k < 4; ++k) context.Vertex(static_cast<float>(k), 0.0f, 0.0f);
  context.End();
  std::vector<float> xs;
  for (const web_gl::Vertex& v : backend.vertexDraws.at(0).vertices) xs.push_back(v.x);
  // Corners 0 1 2 3 split along the diagonal 0-2. Both triangles go round in the quad's own
  // direction, so face culling treats them alike; another order could lose half of the quad.
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 0, 2, 3}));
}

// --- Raster position and bitmaps ------------------------------------------

TEST_F(ContextTest, BitmapsDrawInTheRasterColourAtTheRasterPositionAndMoveIt) {
  // 255 clamps to 1, so the raster colour is white. RasterPos copies the current colour, which is
  // why the red set after it must not show in the bitmaps.
  context.SetColor(255.0f, 255.0f, 255.0f, 1.0f);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);  // (320, 240), depth 0.5
  context.SetColor(1.0f, 0.0f, 0.0f, 1.0f);  // later colours do not change it
  const GLubyte bits[4] = {0xC0, 0, 0, 0};
  // The origin is subtracted for drawing only: x = 320 - 1 = 319. The move then starts from the
  // raster position itself, 320 + 10 = 330 and 240 + 1 = 241, so the second bitmap is at 329, 241
  // and the position ends at x 340.
  context.Bitmap(2, 1, 1.0f, 0.0f, 10.0f, 1.0f, bits);
  context.Bitmap(2, 1, 1.0f, 0.0f, 10.0f, 1.0f, bits);

  ASSERT_EQ(backend.bitmaps.size(), 2u);
  EXPECT_EQ(backend.bitmaps[0].x, 319);
  EXPECT_EQ(backend.bitmaps[0].y, 240);
  EXPECT_EQ(backend.bitmaps[0].depth, 0.0) << "window depth 0.5 is normalised depth 0";
  EXPECT_EQ(backend.bitmaps[0].color.g, 1.0f);
  EXPECT_EQ(backend.bitmaps[1].x, 329);
  EXPECT_EQ(backend.bitmaps[1].y, 241);
  EXPECT_EQ(context.CurrentRaster().x, 340.0);
}

TEST_F(ContextTest, ABitmapOutsideAListIsUploadedForOneDrawOnly) {
  const GLubyte bits[4] = {0x80, 0, 0, 0};
  context.Bitmap(1, 1, 0.0f, 0.0f, 1.0f, 0.0f, bits);
  ASSERT_EQ(backend.bitmaps.size(), 1u);
  // Outside a list nothing can draw this image again, so its upload must be gone once the call
  // returns. Were it kept, each such call would add to what the backend holds.
  EXPECT_TRUE(backend.live.empty());
}

TEST_F(ContextTest, AnInvalidRasterPositionNeitherDrawsNorMoves) {
  // x = 2 exceeds w = 1, so the point is clipped and the position is marked invalid.
  context.RasterPos(2.0, 0.0, 0.0, 1.0);  // right of the view volume
  ASSERT_FALSE(context.CurrentRaster().valid);
  const GLubyte bits[4] = {0x80, 0, 0, 0};
  context.Bitmap(1, 1, 0.0f, 0.0f, 8.0f, 0.0f, bits);
  EXPECT_TRUE(backend.bitmaps.empty());
  // A move would have left 8 here, the advance passed to Bitmap.
  EXPECT_EQ(context.CurrentRaster().x, 0.0);
}

TEST_F(ContextTest, TheRasterPositionUsesTheTransformOfItsMoment) {
  // The shift of 0.5 is in place before RasterPos, so x is (0 + 0.5 + 1) * 320 = 480.
  context.Translate(0.5, 0.0, 0.0);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(context.CurrentRaster().x, 480.0);
}

// --- Display lists: the overlay font --------------------------------------

TEST_F(ContextTest, TextThroughGlyphListsDrawsEachGlyphAndSpacesOnlyMove) {
  // One name for each character from 32 (space) to 127, with character c in list base + (c - 32).
  const GLuint base = context.GenLists(96);
  ASSERT_NE(base, 0u);
  MakeGlyph(base + ('A' - 32), 5, 6.0f);
  MakeGlyph(base + ('B' - 32), 5, 7.0f);
  MakeGlyph(base + (' ' - 32), 0, 4.0f);  // a space: no image, an advance
  EXPECT_TRUE(backend.bitmaps.empty()) << "compiling drew";

  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  context.PushAttrib(GL_LIST_BIT);
  // CallLists adds each character code to this base. If base is 1, base - 32 wraps round as an
  // unsigned number, and adding 'A' (65) wraps it back to 34, which is base + 33, the list made
  // for 'A'.
  context.ListBase(base - 32);
  const char text[] = "AB AA";
  // The count leaves out the terminating zero of the array, which would otherwise be called as a
  // list name too.
  context.CallLists(5, GL_UNSIGNED_BYTE, text);
  context.PopAttrib();

  // Each glyph starts where the advances before it ended: A at 320, B at 326, the space at 333
  // without a bitmap, then A at 337 and A at 343. The last advance leaves the position at 349.
  EXPECT_EQ(BitmapXs(), (std::vector<int>{320, 326, 337, 343}));
  EXPECT_EQ(context.CurrentRaster().x, 320.0 + 6 + 7 + 4 + 6 + 6);
  EXPECT_EQ(context.CurrentListBase(), 0u) << "glPopAttrib restores the list base";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ContextTest, AGlyphIsUploadedOnceAndReleasedWithItsList) {
  const GLuint base = context.GenLists(1);
  MakeGlyph(base, 3, 4.0f);
  for (int frame = 0; frame < 3; ++frame) context.CallList(base);
  ASSERT_EQ(backend.bitmaps.size(), 3u);
  // Three draws but one upload held: the list keeps its image between calls, and DeleteLists is
  // what gives it up.
  EXPECT_EQ(backend.live.size(), 1u);
  context.DeleteLists(base, 1);
  EXPECT_TRUE(backend.live.empty());
  EXPECT_FALSE(context.IsList(base));
}

TEST_F(ContextTest, ReplacingAListReleasesWhatItHeld) {
  const GLuint list = context.GenLists(1);
  MakeGlyph(list, 3, 4.0f);
  context.CallList(list);
  MakeGlyph(list, 2, 4.0f);
  // The old image was released when its list was replaced, and the new one is not uploaded yet,
  // since compiling sends nothing to the backend. The CallList below brings it in, with width 2.
  EXPECT_TRUE(backend.live.empty());
  context.CallList(list);
  EXPECT_EQ(backend.bitmaps.back().width, 2);
}

TEST_F(ContextTest, AListIsReplacedOnlyAtGlEndList) {
  const GLuint list = context.GenLists(1);
  MakeGlyph(list, 3, 4.0f);
  context.NewList(list, GL_COMPILE);
  // A recorded call holds the list's number and is looked up when it runs. After EndList this
  // number means the new contents, so the list calls itself until the nesting limit ends it, and
  // the old glyph is not reached.
  context.CallList(list);  // recorded, not run
  EXPECT_TRUE(backend.bitmaps.empty());
  context.EndList();
  context.CallList(list);  // the new list calls the old one it replaced: gone
  EXPECT_TRUE(backend.bitmaps.empty());
}

TEST_F(ContextTest, CompileAndExecuteRunsWhileItRecords) {
  context.NewList(1, GL_COMPILE_AND_EXECUTE);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  const GLubyte bits[4] = {0x80, 0, 0, 0};
  context.Bitmap(1, 1, 0.0f, 0.0f, 5.0f, 0.0f, bits);
  context.EndList();
  EXPECT_EQ(backend.bitmaps.size(), 1u);
  context.CallList(1);
  // The first bitmap was drawn while recording and moved the position to 325. The replay runs the
  // recorded RasterPos again before its bitmap, so the second is at 320 as well.
  EXPECT_EQ(BitmapXs(), (std::vector<int>{320, 320}));
}

TEST_F(ContextTest, ListsRecordVerticesAndColours) {
  // NewList takes a number that GenLists never handed out, as GL allows.
  context.NewList(7, GL_COMPILE);
  context.Begin(GL_TRIANGLES);
  context.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
  for (int k = 0; k < 3; ++k) context.Vertex(static_cast<float>(k), 0.0f, 0.0f);
  context.End();
  context.EndList();
  EXPECT_TRUE(backend.vertexDraws.empty());
  context.CallList(7);
  context.CallList(7);
  // One draw for each call, both with all three vertices and the recorded blue: replaying a list
  // does not use it up.
  ASSERT_EQ(backend.vertexDraws.size(), 2u);
  EXPECT_EQ(backend.vertexDraws[1].vertices.size(), 3u);
  EXPECT_EQ(backend.vertexDraws[1].vertices[2].color, Rgba(0, 0, 255, 255));
}

TEST_F(ContextTest, NamesNotInUseAreSkipped) {
  MakeGlyph(10, 1, 3.0f);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  const GLuint names[3] = {9, 10, 11};
  context.CallLists(3, GL_UNSIGNED_INT, names);
  // Only list 10 exists. Names 9 and 11 around it neither draw nor stop the rest of the array from
  // being called.
  EXPECT_EQ(BitmapXs(), (std::vector<int>{320}));
}

TEST_F(ContextTest, ListsCalledDeeperThanTheNestingLimitAreIgnored) {
  // List k calls list k + 1; the last draws. 64 levels are run, no more.
  const int depth = Context::kMaxListNesting + 1;
  // List k + 1 does not exist yet when list k is compiled. That works because calls are looked up
  // by number when they run.
  for (int k = 1; k < depth; ++k) {
    context.NewList(static_cast<GLuint>(k), GL_COMPILE);
    context.CallList(static_cast<GLuint>(k + 1));
    context.EndList();
  }
  MakeGlyph(static_cast<GLuint>(depth), 1, 1.0f);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  // With a limit of 64, depth is 65: lists 2 to 65 are 64 levels, so the glyph in list 65 is still
  // drawn. Starting at list 1 puts it at level 65, where the call is ignored and the count stays
  // 1.
  context.CallList(2);  // 64 levels down to the glyph
  EXPECT_EQ(backend.bitmaps.size(), 1u);
  context.CallList(1);  // 65
  EXPECT_EQ(backend.bitmaps.size(), 1u);
}

TEST_F(ContextTest, GeneratedNamesAreTheLowestFreeRun) {
  EXPECT_EQ(context.GenLists(3), 1u);    // 1..3
  EXPECT_EQ(context.GenLists(2), 4u);    // 4..5
  context.DeleteLists(2, 1);             // frees 2
  // Names must be consecutive. With 1, 3, 4 and 5 taken, the first free pair is 6 and 7; the
  // single name 2 goes to the next request for one.
  EXPECT_EQ(context.GenLists(2), 6u);    // a gap of one is too small
  EXPECT_EQ(context.GenLists(1), 2u);
  EXPECT_EQ(context.GenLists(0), 0u);
  EXPECT_TRUE(context.IsList(3)) << "generated lists exist, empty";
}

// --- The attribute stack ---------------------------------------------------

TEST_F(ContextTest, TheCurrentBitRestoresColourAndRasterPosition) {
  context.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  context.PushAttrib(GL_CURRENT_BIT);
  context.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
  // Moves the position to (480, 360), so x 320 after PopAttrib can only come from the saved state.
  context.RasterPos(0.5, 0.5, 0.0, 1.0);
  context.PopAttrib();
  EXPECT_EQ(context.CurrentColor().g, 1.0f);
  EXPECT_EQ(context.CurrentRaster().x, 320.0);
  // Drawing as well as reading the colour back covers any packed copy used for vertices: restoring
  // only the readable value would still draw red.
  context.Begin(GL_POINTS);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_EQ(backend.vertexDraws.at(0).vertices.at(0).color, Rgba(0, 255, 0, 255)) << "the restored colour is drawn";
}

TEST_F(ContextTest, OnlyTheGroupsPushedAreRestored) {
  context.PushAttrib(GL_CURRENT_BIT);
  // The list base belongs to GL_LIST_BIT, which was not pushed, so PopAttrib must leave 40 in
  // place.
  context.ListBase(40);
  context.PopAttrib();
  EXPECT_EQ(context.CurrentListBase(), 40u);
}

// --- Errors ------------------------------------------------------------------

struct MisuseCase {
  const char* name;
  // May hold several calls. The leading ones set up the state, such as an open Begin, and the last
  // one is the misuse.
  std::function<void(Context&)> calls;
  GLenum error;
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }

class MisuseTest : public ContextTest, public testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, RaisesItsError) {
  // Some cases leave a Begin or a NewList open. That does not reach the next case, because each
  // runs on its own fixture.
  GetParam().calls(context);
  EXPECT_EQ(context.TakeError(), GetParam().error);
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR)) << "read once";
}

void Repeat(int times, const std::function<void()>& call) {
  for (int k = 0; k < times; ++k) call();
}

// The stack limits count differently. The attribute stack starts empty, so it takes
// kMaxAttribStackDepth + 1 pushes to overflow. A matrix stack already holds its current matrix, so
// the push numbered kMaxModelviewStackDepth is the first that does not fit, and popping the only
// matrix is an underflow.
INSTANTIATE_TEST_SUITE_P(
    Calls, MisuseTest,
    testing::Values(
        MisuseCase{"BeginWithAnUnknownMode", [](Context& c) { c.Begin(GL_RGB); }, GL_INVALID_ENUM},
        MisuseCase{"EndWithoutBegin", [](Context& c) { c.End(); }, GL_INVALID_OPERATION},
        MisuseCase{"BeginInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.Begin(GL_POINTS); },
                   GL_INVALID_OPERATION},
        MisuseCase{"BitmapInsideBegin",
                   [](Context& c) { c.Begin(GL_POINTS); c.Bitmap(0, 0, 0, 0, 1, 0, nullptr); },
                   GL_INVALID_OPERATION},
        MisuseCase{"RasterPosInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.RasterPos(0, 0, 0, 1); },
                   GL_INVALID_OPERATION},
        MisuseCase{"NegativeBitmapSize", [](Context& c) { c.Bitmap(-1, 1, 0, 0, 0, 0, nullptr); },
                   GL_INVALID_VALUE},
        MisuseCase{"NewListZero", [](Context& c) { c.NewList(0, GL_COMPILE); }, GL_INVALID_VALUE},
        MisuseCase{"NewListUnknownMode", [](Context& c) { c.NewList(1, GL_RGB); }, GL_INVALID_ENUM},
        MisuseCase{"NewListInsideNewList", [](Context& c) { c.NewList(1, GL_COMPILE); c.NewList(2, GL_COMPILE); },
                   GL_INVALID_OPERATION},
        MisuseCase{"EndListWithoutNewList", [](Context& c) { c.EndList(); }, GL_INVALID_OPERATION},
        MisuseCase{"GenListsNegative", [](Context& c) { c.GenLists(-1); }, GL_INVALID_VALUE},
        MisuseCase{"DeleteListsNegative", [](Context& c) { c.DeleteLists(1, -1); }, GL_INVALID_VALUE},
        MisuseCase{"CallListsNegative", [](Context& c) { c.CallLists(-1, GL_UNSIGNED_BYTE, ""); },
                   GL_INVALID_VALUE},
        MisuseCase{"CallListsUnknownType", [](Context& c) { c.CallLists(1, GL_RGB, "a"); }, GL_INVALID_ENUM},
        MisuseCase{"PushAttribTooDeep",
                   [](Context& c) { Repeat(Context::kMaxAttribStackDepth + 1, [&] { c.PushAttrib(GL_LIST_BIT); }); },
                   GL_STACK_OVERFLOW},
        MisuseCase{"PopAttribEmpty", [](Context& c) { c.PopAttrib(); }, GL_STACK_UNDERFLOW},
        MisuseCase{"MatrixModeUnknown", [](Context& c) { c.MatrixMode(GL_COLOR); }, GL_INVALID_ENUM},
        MisuseCase{"PushMatrixTooDeep",
                   [](Context& c) { Repeat(Context::kMaxModelviewStackDepth, [&] { c.PushMatrix(); }); },
                   GL_STACK_OVERFLOW},
        MisuseCase{"PushProjectionTooDeep",
                   [](Context& c) {
                     // PushMatrix works on the stack selected here. Without this call the pushes
                     // would go to the modelview stack and test the other limit.
                     c.MatrixMode(GL_PROJECTION);
                     Repeat(Context::kMaxProjectionStackDepth, [&] { c.PushMatrix(); });
                   },
                   GL_STACK_OVERFLOW},
        MisuseCase{"PopMatrixLast", [](Context& c) { c.PopMatrix(); }, GL_STACK_UNDERFLOW},
        MisuseCase{"TranslateInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.Translate(1, 0, 0); },
                   GL_INVALID_OPERATION},
        MisuseCase{"LoadIdentityInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.LoadIdentity(); },
                   GL_INVALID_OPERATION},
        MisuseCase{"FrustumNearZero", [](Context& c) { c.Frustum(-1, 1, -1, 1, 0, 10); }, GL_INVALID_VALUE},
        MisuseCase{"OrthoFlat", [](Context& c) { c.Ortho(1, 1, -1, 1, -1, 1); }, GL_INVALID_VALUE},
        MisuseCase{"EnableUnknown", [](Context& c) { c.Enable(GL_RGB, true); }, GL_INVALID_ENUM},
        MisuseCase{"EnableClientArray", [](Context& c) { c.Enable(GL_VERTEX_ARRAY, true); }, GL_INVALID_ENUM},
        MisuseCase{"IsEnabledUnknown", [](Context& c) { c.IsEnabled(GL_RGB); }, GL_INVALID_ENUM},
        MisuseCase{"EnableInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.Enable(GL_DEPTH_TEST, true); },
                   GL_INVALID_OPERATION},
        MisuseCase{"ClearUnknownBit", [](Context& c) { c.Clear(GL_COLOR_BUFFER_BIT | 0x1); }, GL_INVALID_VALUE},
        MisuseCase{"ClearInsideBegin", [](Context& c) { c.Begin(GL_POINTS); c.Clear(GL_COLOR_BUFFER_BIT); },
                   GL_INVALID_OPERATION},
        MisuseCase{"DepthFuncUnknown", [](Context& c) { c.DepthFunc(GL_LEQUAL + 8); }, GL_INVALID_ENUM},
        MisuseCase{"ShadeModelUnknown", [](Context& c) { c.ShadeModel(GL_LINE); }, GL_INVALID_ENUM},
        MisuseCase{"ViewportNegative", [](Context& c) { c.Viewport(0, 0, -1, 480); }, GL_INVALID_VALUE},
        MisuseCase{"HintUnknownTarget", [](Context& c) { c.Hint(GL_DEPTH_TEST, GL_NICEST); }, GL_INVALID_ENUM},
        MisuseCase{"HintUnknownMode", [](Context& c) { c.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_RGB); },
                   GL_INVALID_ENUM},
        MisuseCase{"PixelStoreUnknown", [](Context& c) { c.PixelStore(GL_RGB, 1); }, GL_INVALID_ENUM},
        MisuseCase{"PixelStoreAlignment3", [](Context& c) { c.PixelStore(GL_UNPACK_ALIGNMENT, 3); },
                   GL_INVALID_VALUE},
        MisuseCase{"PixelStoreNegativeRow", [](Context& c) { c.PixelStore(GL_UNPACK_ROW_LENGTH, -1); },
                   GL_INVALID_VALUE},
        MisuseCase{"GetUnknown", [](Context& c) { web_gl::GetValues v; c.Get(GL_RGB, v); }, GL_INVALID_ENUM},
        MisuseCase{"GetInsideBegin",
                   [](Context& c) { web_gl::GetValues v; c.Begin(GL_POINTS); c.Get(GL_VIEWPORT, v); },
                   GL_INVALID_OPERATION}),
    [](const testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST_F(ContextTest, ARefusedBeginDrawsNothing) {
  // GL_RGB is no primitive mode, so no batch opens: the vertex has nowhere to go and End has
  // nothing to send.
  context.Begin(GL_RGB);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  EXPECT_TRUE(backend.vertexDraws.empty());
}

}  // namespace

// --- Long batches drawn in parts -------------------------------------------

namespace {

// The primitives GL draws from `vertices` in `mode`, each as the x of its
// vertices in order (which carries the winding): the same whether the batch
// went out in one draw or in parts.
std::vector<std::vector<float>> Primitives(GLenum mode, const std::vector<web_gl::Vertex>& v) {
  std::vector<std::vector<float>> out;
  const std::size_t n = v.size();
  // Quads, quad strips and polygons have no case because the context has turned them into triangle
  // modes before they reach a backend. Any mode not listed gives an empty result.
  switch (mode) {
    case GL_POINTS:
      for (std::size_t k = 0; k < n; ++k) out.push_back({v[k].x});
      break;
    case GL_LINES:
      // Written as k + 1 < n rather than k < n - 1, which would wrap to a huge bound when n is 0.
      // A last vertex without a partner is left out, as GL does.
      for (std::size_t k = 0; k + 1 < n; k += 2) out.push_back({v[k].x, v[k + 1].x});
      break;
    case GL_LINE_STRIP:
      for (std::size_t k = 0; k + 1 < n; ++k) out.push_back({v[k].x, v[k + 1].x});
      break;
    case GL_LINE_LOOP:
      for (std::size_t k = 0; k + 1 < n; ++k) out.push_back({v[k].x, v[k + 1].x});
      // The closing edge, from the last vertex back to the first. A lone vertex has no edge to
      // close.
      if (n > 1) out.push_back({v[n - 1].x, v[0].x});
      break;
    case GL_TRIANGLES:
      for (std::size_t k = 0; k + 2 < n; k += 3) out.push_back({v[k].x, v[k + 1].x, v[k + 2].x});
      break;
    case GL_TRIANGLE_STRIP:
      // Odd and even are counted from the start of each draw, so a part that begins on an odd
      // triangle of the whole strip would come out with reversed winding and fail the comparison.
      for (std::size_t k = 0; k + 2 < n; ++k) {
        // Odd triangles swap their first two vertices: all keep one winding.
        if (k % 2 == 0) {
          out.push_back({v[k].x, v[k + 1].x, v[k + 2].x});
        } else {
          out.push_back({v[k + 1].x, v[k].x, v[k + 2].x});
        }
      }
      break;
    case GL_TRIANGLE_FAN:
      // All triangles share vertex 0, so a part of a long fan has to begin with the fan's first
      // vertex again.
      for (std::size_t k = 1; k + 1 < n; ++k) out.push_back({v[0].x, v[k].x, v[k + 1].x});
      break;
  }
  return out;
}

// A mode and the number of vertices to send. The counts are well above 7, so the small context has
// to cut unless the mode forbids it.
struct PartsCase {
  const char* name;
  GLenum mode;
  int vertices;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

// Not based on ContextTest, since each case needs two contexts with a backend of their own.
class EarlyDrawTest : public testing::TestWithParam<PartsCase> {};

// Parts of at most 7 vertices: many cuts, at every remainder.
TEST_P(EarlyDrawTest, PartsDrawTheSamePrimitivesAsOneDraw) {
  const PartsCase& c = GetParam();
  RecordingBackend whole;
  RecordingBackend parts;
  // 1000 is far above the largest count in the table, so this context sends its batch in one draw
  // and serves as the reference.
  Context one(whole, 1000);
  Context split(parts, 7);
  for (Context* context : {&one, &split}) {
    context->Begin(c.mode);
    // x is the vertex's index, so a primitive read back from a draw tells exactly which vertices
    // it was made of.
    for (int k = 0; k < c.vertices; ++k) context->Vertex(static_cast<float>(k), 0.0f, 0.0f);
    context->End();
  }
  ASSERT_EQ(whole.vertexDraws.size(), 1u);
  const auto expected = Primitives(whole.vertexDraws[0].mode, whole.vertexDraws[0].vertices);
  std::vector<std::vector<float>> drawn;
  for (const auto& draw : parts.vertexDraws) {
    // Each part is decoded on its own, so a primitive that straddles a cut appears only if the
    // parts repeat the vertices it needs. The order of the joined list counts too: a lost, doubled
    // or reordered primitive fails.
    const auto primitives = Primitives(draw.mode, draw.vertices);
    drawn.insert(drawn.end(), primitives.begin(), primitives.end());
  }
  EXPECT_EQ(drawn, expected);
  // A loop's closing edge needs its first and last vertices in the same draw, so this mode is left
  // out of the check that cutting took place.
  if (c.mode != GL_LINE_LOOP) {
    EXPECT_GT(parts.vertexDraws.size(), 2u) << "not drawn in parts";
  }
}

// Several counts leave a remainder that must be dropped just as in one draw: 40 triangle vertices
// make 13 triangles and one over, 42 quad vertices 10 quads and two over, and 33 line vertices 16
// lines and one over.
INSTANTIATE_TEST_SUITE_P(
    Modes, EarlyDrawTest,
    testing::Values(PartsCase{"TriangleStripEven", GL_TRIANGLE_STRIP, 40},
                    PartsCase{"TriangleStripOdd", GL_TRIANGLE_STRIP, 41},
                    PartsCase{"Triangles", GL_TRIANGLES, 40},
                    PartsCase{"TriangleFan", GL_TRIANGLE_FAN, 30},
                    PartsCase{"Polygon", GL_POLYGON, 30},
                    PartsCase{"Quads", GL_QUADS, 42},
                    PartsCase{"QuadStrip", GL_QUAD_STRIP, 31},
                    PartsCase{"Lines", GL_LINES, 33},
                    PartsCase{"LineStrip", GL_LINE_STRIP, 30},
                    PartsCase{"LineLoopWhole", GL_LINE_LOOP, 30},
                    PartsCase{"Points", GL_POINTS, 30}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

}  // namespace
