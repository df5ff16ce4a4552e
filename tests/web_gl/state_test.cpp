// GL's fixed state over the drawing side: the matrix stacks and the
// transform calls, capabilities, depth, clearing, the viewport, the
// attribute stack over them, lists that record them, glGet and the error flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform_web_gl_logic/context.h"
#include "recording_backend.h"

namespace {

using web_gl::Context;
using web_gl::Matrix;

// Makes GL calls on a Context and checks both ends of it: the state it reports through Get,
// CurrentMatrix, IsEnabled and TakeError, and the calls it passed to the RecordingBackend. Much of
// GL's fixed state has no counterpart in WebGL, so a call may rightly change the first and leave
// no trace in the second. The parameterised suites for matrices and attribute groups derive from
// this fixture, so their cases too start from a new context of 640 x 480.
class StateTest : public testing::Test {
 protected:
  void SetUp() override { context.Start(640, 480); }

  // Returns as many values as the name has, four for GL_VIEWPORT and one for GL_DEPTH_FUNC, so
  // comparing vectors checks the count too. It uses EXPECT_TRUE because an ASSERT needs a function
  // returning void.
  std::vector<double> Got(GLenum name) {
    web_gl::GetValues got;
    EXPECT_TRUE(context.Get(name, got)) << std::hex << name;
    return std::vector<double>(got.values, got.values + got.count);
  }

  // Must stay above the context: members are built in the order they are declared, and the context
  // is given this one.
  RecordingBackend backend;
  Context context{backend};
};

// --- The matrices against known values -------------------------------------

struct MatrixCase {
  const char* name;
  std::function<void(Context&)> calls;
  // The stack whose matrix is read, whatever mode the calls leave current: TheProgramsProjection
  // ends in GL_MODELVIEW and is checked in GL_PROJECTION.
  GLenum mode;
  std::vector<double> expected;  // column-major
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class MatrixTest : public StateTest, public testing::WithParamInterface<MatrixCase> {};

TEST_P(MatrixTest, IsTheKnownMatrix) {
  GetParam().calls(context);
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
  const Matrix& m = context.CurrentMatrix(GetParam().mode);
  for (int k = 0; k < 16; ++k) {
    // Within a float's rounding of the exact value.
    const double exact = GetParam().expected[static_cast<std::size_t>(k)];
    EXPECT_NEAR(m[static_cast<std::size_t>(k)], exact, 1e-6 * std::fmax(1.0, std::fabs(exact))) << "element " << k;
  }
}

// The exact values: f = cot(22.5 degrees) = 1 + sqrt(2); the near plane is
// the single-precision 0.1 (0.100000001490116...), as the program passes it.
const double kF = 1.0 + std::sqrt(2.0);
const double kNear = static_cast<double>(0.1f);
const double kCos20 = std::cos(20.0 * M_PI / 180.0);
const double kSin20 = std::sin(20.0 * M_PI / 180.0);

// Each four numbers are a column, so a translation stands in elements 12 to 14. Turning 120
// degrees about the diagonal takes x to y, y to z and z to x. AFrustum has -(3 + 1) / (3 - 1) = -2
// and -2 * 3 * 1 / (3 - 1) = -3 in its depth terms. An aspect of 0 leaves the matrix as it was
// and, as the test checks for each case, raises no error.
INSTANTIATE_TEST_SUITE_P(
    Calls, MatrixTest,
    testing::Values(
        MatrixCase{"TheProgramsProjection",
                   [](Context& c) {
                     c.MatrixMode(GL_PROJECTION);
                     c.LoadIdentity();
                     c.Perspective(45.0, 640.0 / 480.0, kNear, 200.0);
                     c.MatrixMode(GL_MODELVIEW);
                   },
                   GL_PROJECTION,
                   {kF * 0.75, 0, 0, 0, 0, kF, 0, 0, 0, 0, -(200.0 + kNear) / (200.0 - kNear), -1, 0, 0,
                    -2.0 * 200.0 * kNear / (200.0 - kNear), 0}},
        MatrixCase{"TheGlobesTiltBehindItsTranslation",
                   [](Context& c) {
                     // Translating first keeps 3, 0, -100 as the last column. The other way round,
                     // the offset itself would be turned by the tilt.
                     c.Translate(3.0, 0.0, -100.0);
                     c.Rotate(-20.0, 0.0, 0.0, 1.0);
                   },
                   GL_MODELVIEW,
                   {kCos20, -kSin20, 0, 0, kSin20, kCos20, 0, 0, 0, 0, 1, 0, 3, 0, -100, 1}},
        MatrixCase{"ARotationAboutALongAxisIsAboutItsDirection",
                   [](Context& c) { c.Rotate(90.0, 0.0, 0.0, 5.0); }, GL_MODELVIEW,
                   {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        MatrixCase{"ARotationAboutTheDiagonalTurnsTheAxesRound",
                   [](Context& c) { c.Rotate(120.0, 1.0, 1.0, 1.0); }, GL_MODELVIEW,
                   {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        MatrixCase{"ARotationAboutNoAxisIsNone", [](Context& c) { c.Rotate(30.0, 0.0, 0.0, 0.0); }, GL_MODELVIEW,
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        MatrixCase{"ATranslationAfterAScaleIsScaled",
                   [](Context& c) {
                     // The translation is multiplied by the scale before it: 1, 1, 1 becomes 2, 3,
                     // 4. With the two calls exchanged it would stay 1, 1, 1.
                     c.Scale(2.0, 3.0, 4.0);
                     c.Translate(1.0, 1.0, 1.0);
                   },
                   GL_MODELVIEW, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 3, 4, 1}},
        MatrixCase{"AFrustum", [](Context& c) { c.Frustum(-1.0, 1.0, -1.0, 1.0, 1.0, 3.0); }, GL_MODELVIEW,
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}},
        MatrixCase{"AnOrthoOfTheWindow", [](Context& c) { c.Ortho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0); },
                   GL_MODELVIEW, {2.0 / 640, 0, 0, 0, 0, 2.0 / 480, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1}},
        MatrixCase{"APerspectiveWithNoAspectChangesNothing",
                   [](Context& c) { c.Perspective(45.0, 0.0, 1.0, 10.0); }, GL_MODELVIEW,
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        MatrixCase{"LoadIdentityAfterTranslate",
                   [](Context& c) {
                     c.Translate(1.0, 2.0, 3.0);
                     c.LoadIdentity();
                   },
                   GL_MODELVIEW, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        MatrixCase{"EachModeHasItsOwnMatrix",
                   [](Context& c) {
                     c.MatrixMode(GL_TEXTURE);
                     c.Translate(5.0, 0.0, 0.0);
                     c.MatrixMode(GL_MODELVIEW);
                     // This 7 must not appear in the texture matrix, which keeps only its own 5.
                     c.Translate(0.0, 7.0, 0.0);
                   },
                   GL_TEXTURE, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}},
        MatrixCase{"PopMatrixGivesBackWhatPushMatrixKept",
                   [](Context& c) {
                     c.Translate(1.0, 0.0, 0.0);
                     c.PushMatrix();
                     // Changes only the copy on top, so after the pop the translation by 1 is back
                     // without any rotation.
                     c.Rotate(90.0, 0.0, 1.0, 0.0);
                     c.PopMatrix();
                   },
                   GL_MODELVIEW, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}}),
    [](const testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST_F(StateTest, VerticesAreDrawnUnderTheMatricesOfTheirGlEnd) {
  context.MatrixMode(GL_PROJECTION);
  context.Ortho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0);
  context.MatrixMode(GL_MODELVIEW);
  context.Translate(1.0, 2.0, 3.0);
  context.Begin(GL_POINTS);
  context.Vertex(0.0f, 0.0f, 0.0f);
  context.End();
  ASSERT_EQ(backend.vertexDraws.size(), 1u);
  // Compared exactly: the matrices are to be handed over unchanged, and nothing has altered them
  // since End.
  EXPECT_EQ(backend.vertexDraws[0].modelview, context.CurrentMatrix(GL_MODELVIEW));
  // Element 13 is the translation in y. This rules out two matrices that agree only because both
  // are still identity.
  EXPECT_EQ(backend.vertexDraws[0].modelview[13], 2.0f);
  EXPECT_EQ(backend.vertexDraws[0].projection, context.CurrentMatrix(GL_PROJECTION));
}

TEST_F(StateTest, AFullStackKeepsItsMatrixAndReportsTheOverflowOnce) {
  // Counts from 1 because a new stack already holds one matrix: 31 pushes make it 32 deep.
  for (std::size_t k = 1; k < Context::kMaxModelviewStackDepth; ++k) context.PushMatrix();
  EXPECT_EQ(Got(GL_MODELVIEW_STACK_DEPTH), std::vector<double>{32});
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
  // Marks the top matrix alone; the one beneath it was copied earlier and keeps 0 in element 12.
  context.Translate(1.0, 0.0, 0.0);
  context.PushMatrix();
  // A second overflow before the error is read must not queue a second error.
  context.PushMatrix();
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_STACK_OVERFLOW));
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error until it is read";
  EXPECT_EQ(context.CurrentMatrix(GL_MODELVIEW)[12], 1.0f);
  // One pop is enough to reach the unmarked matrix, which shows that neither failed push added a
  // level.
  context.PopMatrix();
  EXPECT_EQ(context.CurrentMatrix(GL_MODELVIEW)[12], 0.0f);
  EXPECT_EQ(Got(GL_PROJECTION_STACK_DEPTH), std::vector<double>{1}) << "each mode has its own stack";
}

TEST_F(StateTest, TheFirstErrorIsKeptUntilReadThenTheDrawingSidesComes) {
  backend.drawingError = GL_OUT_OF_MEMORY;
  // The first error, GL_INVALID_ENUM. The pop after it underflows the stack, and that error is
  // dropped because one is already waiting.
  context.MatrixMode(GL_COLOR);
  context.PopMatrix();
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_INVALID_ENUM));
  // The drawing side's error was there from the start, but it is asked for only once the context
  // has none of its own.
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_OUT_OF_MEMORY));
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

// --- The program's fixed state ----------------------------------------------

TEST_F(StateTest, TheProgramsFixedStateReachesWebGLWithoutAnError) {
  context.ShadeModel(GL_SMOOTH);
  context.ClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  context.ClearDepth(1.0);
  context.Enable(GL_DEPTH_TEST, true);
  context.DepthFunc(GL_LEQUAL);
  context.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  context.Enable(GL_TEXTURE_2D, true);
  context.Viewport(0, 0, 640, 480);
  context.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
  // The shade model, the perspective hint and GL_TEXTURE_2D are missing here because WebGL has
  // none of them. The clear depth and the viewport are handed on although they equal the initial
  // values. 0x4100 is the colour bit 0x4000 with the depth bit 0x0100.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"clearColor 0 0 0 0.5", "clearDepth 1", "enable 0x0B71",
                                                     "depthFunc 0x0203", "viewport 0 0 640 480", "clear 0x4100"}));
  EXPECT_TRUE(context.IsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(Got(GL_SHADE_MODEL), std::vector<double>{GL_SMOOTH});
}

TEST_F(StateTest, ANewContextHasGLsInitialState) {
  EXPECT_EQ(Got(GL_VIEWPORT), (std::vector<double>{0, 0, 640, 480}));
  EXPECT_EQ(Got(GL_DEPTH_RANGE), (std::vector<double>{0, 1}));
  EXPECT_EQ(Got(GL_DEPTH_FUNC), std::vector<double>{GL_LESS});
  EXPECT_EQ(Got(GL_DEPTH_CLEAR_VALUE), std::vector<double>{1});
  EXPECT_EQ(Got(GL_COLOR_CLEAR_VALUE), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(Got(GL_MATRIX_MODE), std::vector<double>{GL_MODELVIEW});
  EXPECT_EQ(Got(GL_UNPACK_ALIGNMENT), std::vector<double>{4});
  // Dithering is one of the few capabilities GL starts with switched on.
  EXPECT_TRUE(context.IsEnabled(GL_DITHER));
  EXPECT_FALSE(context.IsEnabled(GL_DEPTH_TEST));
  // Also shows that Start itself, called in SetUp, hands nothing on.
  EXPECT_TRUE(backend.calls.empty()) << "WebGL starts in the same state";
}

TEST_F(StateTest, ClearValuesAndTheDepthRangeAreClampedWhenGiven) {
  // 2 becomes 1, -1 becomes 0 and NaN becomes 0. NaN needs care in a clamp, since every ordered
  // comparison with it is false.
  context.ClearColor(2.0f, -1.0f, 0.5f, NAN);
  context.ClearDepth(3.0);
  context.DepthRange(-1.0, 0.5);
  // Reading back the clamped values shows that the clamping happens before they are stored, not
  // just on the way to the drawing side.
  EXPECT_EQ(Got(GL_COLOR_CLEAR_VALUE), (std::vector<double>{1, 0, 0.5, 0}));
  EXPECT_EQ(Got(GL_DEPTH_CLEAR_VALUE), std::vector<double>{1});
  EXPECT_EQ(Got(GL_DEPTH_RANGE), (std::vector<double>{0, 0.5}));
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"clearColor 1 0 0.5 0", "clearDepth 1", "depthRange 0 0.5"}));
}

TEST_F(StateTest, OnlyWebGLsCapabilitiesAndBuffersReachIt) {
  context.Enable(GL_TEXTURE_2D, true);
  // Kept in the context alone: it can be read back at the end, but no line is recorded for it.
  context.Enable(GL_LIGHTING, true);
  context.Enable(GL_CULL_FACE, true);
  // Changes nothing, so it is not handed on a second time.
  context.Enable(GL_CULL_FACE, true);  // already on
  context.Clear(GL_ACCUM_BUFFER_BIT);  // there is none
  // Only the part of the mask WebGL knows goes through: 0x0200 | 0x0400 arrives as 0x0400. The
  // call before it has nothing left of its mask and so makes no clear at all.
  context.Clear(GL_ACCUM_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Unlike the perspective hint, this one exists in WebGL and is passed on.
  context.Hint(GL_GENERATE_MIPMAP_HINT, GL_FASTEST);
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"enable 0x0B44", "clear 0x0400", "hint 0x8192 0x1101"}));
  EXPECT_TRUE(context.IsEnabled(GL_LIGHTING));
}

// --- The attribute stack over the fixed state ----------------------------------

struct AttribCase {
  const char* name;
  // The groups PushAttrib saves; the flags below say which of the test's five changes PopAttrib
  // must then undo.
  GLbitfield mask;
  bool depthTestBack;   // GL_DEPTH_TEST disabled again
  bool texturingBack;   // GL_TEXTURE_2D disabled again
  bool depthFuncBack;   // GL_LESS again
  bool viewportBack;    // 640 x 480 again
  bool listBaseBack;    // 0 again
};

void PrintTo(const AttribCase& c, std::ostream* os) { *os << c.name; }

class AttribTest : public StateTest, public testing::WithParamInterface<AttribCase> {};

TEST_P(AttribTest, RestoresItsGroupsAndHandsThemOn) {
  const AttribCase& c = GetParam();
  // Saves the initial values, so "back" means a new context's state. The five calls that follow
  // each change one thing, drawn from different groups.
  context.PushAttrib(c.mask);
  context.Enable(GL_DEPTH_TEST, true);
  context.Enable(GL_TEXTURE_2D, true);
  context.DepthFunc(GL_LEQUAL);
  context.Viewport(0, 0, 320, 240);
  context.ListBase(7);
  // Drops the lines of the changes above, so that what is found later can only come from
  // PopAttrib.
  backend.calls.clear();
  context.PopAttrib();
  EXPECT_EQ(context.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
  // Negated because the flag means the test is off again, while without a restore it stays
  // enabled.
  EXPECT_EQ(context.IsEnabled(GL_DEPTH_TEST), !c.depthTestBack);
  EXPECT_EQ(context.IsEnabled(GL_TEXTURE_2D), !c.texturingBack);
  EXPECT_EQ(Got(GL_DEPTH_FUNC), std::vector<double>{c.depthFuncBack ? double{GL_LESS} : double{GL_LEQUAL}});
  EXPECT_EQ(Got(GL_VIEWPORT)[2], c.viewportBack ? 640 : 320);
  EXPECT_EQ(context.CurrentListBase(), c.listBaseBack ? 0u : 7u);
  // What changed back reaches WebGL; nothing else does.
  const bool handed = std::find(backend.calls.begin(), backend.calls.end(), "disable 0x0B71") != backend.calls.end();
  // Searches for single lines instead of comparing the whole list, since what is restored differs
  // with the mask.
  EXPECT_EQ(handed, c.depthTestBack);
  const bool viewport =
      std::find(backend.calls.begin(), backend.calls.end(), "viewport 0 0 640 480") != backend.calls.end();
  EXPECT_EQ(viewport, c.viewportBack);
}

// Some state belongs to two groups: GL_DEPTH_TEST comes back with the enable bit or the depth bit,
// GL_TEXTURE_2D with the enable bit or the texture bit. The depth function comes back with the
// depth bit but not with the enable bit.
INSTANTIATE_TEST_SUITE_P(
    Groups, AttribTest,
    testing::Values(AttribCase{"ListBit", GL_LIST_BIT, false, false, false, false, true},
                    AttribCase{"EnableBit", GL_ENABLE_BIT, true, true, false, false, false},
                    AttribCase{"DepthBufferBit", GL_DEPTH_BUFFER_BIT, true, false, true, false, false},
                    AttribCase{"TextureBit", GL_TEXTURE_BIT, false, true, false, false, false},
                    AttribCase{"ViewportBit", GL_VIEWPORT_BIT, false, false, false, true, false},
                    AttribCase{"AllAttribBits", GL_ALL_ATTRIB_BITS, true, true, true, true, true}),
    [](const testing::TestParamInfo<AttribCase>& info) { return std::string(info.param.name); });

// --- Lists record the fixed state's commands -----------------------------------

TEST_F(StateTest, AListRecordsMatricesAndCapabilitiesAndRunsThemWhenCalled) {
  // GL_COMPILE records without running, so the state must be untouched until CallList.
  context.NewList(1, GL_COMPILE);
  context.Translate(2.0, 0.0, 0.0);
  context.PushMatrix();
  context.Enable(GL_DEPTH_TEST, true);
  context.Clear(GL_DEPTH_BUFFER_BIT);
  context.EndList();
  EXPECT_EQ(context.CurrentMatrix(GL_MODELVIEW)[12], 0.0f) << "compiling ran a command";
  EXPECT_FALSE(context.IsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(backend.calls.empty());
  context.CallList(1);
  // The second run goes on from where the first ended: the pushed copy already holds 2 in x and
  // gets another 2, making 4, and two pushes on the first matrix make a depth of 3.
  context.CallList(1);
  EXPECT_EQ(context.CurrentMatrix(GL_MODELVIEW)[12], 4.0f);
  EXPECT_EQ(Got(GL_MODELVIEW_STACK_DEPTH), std::vector<double>{3});
  // Enabling appears once because the second run finds it on already, but a clear is an action and
  // is repeated.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"enable 0x0B71", "clear 0x0100", "clear 0x0100"}));
}

TEST_F(StateTest, PixelStoreIsNotRecordedAndUnpacksTheBitmapsGivenAfterIt) {
  context.NewList(1, GL_COMPILE);
  // Takes effect at once even while a list is being compiled, so it governs the bitmap on the next
  // lines.
  context.PixelStore(GL_UNPACK_LSB_FIRST, 1);
  // One pixel still needs four bytes, since rows are padded to the unpack alignment of 4.
  const GLubyte bits[4] = {0x01, 0, 0, 0};  // the leftmost pixel, least significant bit first
  context.Bitmap(1, 1, 0.0f, 0.0f, 0.0f, 0.0f, bits);
  context.EndList();
  // Set back before the list is called: if the bits were unpacked only then, 0x01 would be read
  // from its most significant bit and the pixel would be empty.
  context.PixelStore(GL_UNPACK_LSB_FIRST, 0);
  EXPECT_EQ(Got(GL_UNPACK_LSB_FIRST), std::vector<double>{0});
  // The origin under identity matrices is the centre of the viewport, a valid position, so the
  // bitmap is drawn.
  context.RasterPos(0.0, 0.0, 0.0, 1.0);
  context.CallList(1);
  ASSERT_EQ(backend.bitmaps.size(), 1u);
  // A set pixel is handed on as one byte of 255, not as a bit.
  EXPECT_EQ(backend.bitmaps[0].pixels, std::vector<std::uint8_t>{255}) << "unpacked as the list was compiled";
}

}  // namespace
