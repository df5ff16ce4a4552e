// The matrices of the browser build's GL beside Mesa's, for the same calls:
// a real GL, where one is at hand (SDL's offscreen driver over EGL; the test
// skips without one).
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "platform_web_gl_logic/context.h"
#include "recording_backend.h"

namespace {

// One sequence of calls, made on both GLs.
struct Calls {
  // The last argument of the instantiation makes the test's suffix from this, so it has to be
  // unique among the cases and hold only letters, digits and underscores.
  const char* name;
  // Works on whichever GL context is current, while the other takes its context as an argument.
  // The two must make the same calls with the same values, or the comparison means nothing.
  std::function<void()> mesa;
  std::function<void(web_gl::Context&)> ours;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the type.
// Without it a failure would print the raw bytes of the two std::function objects.
void PrintTo(const Calls& c, std::ostream* os) { *os << c.name; }

// One Mesa context serves the whole suite, but each case gets a new web_gl::Context. Hence SetUp
// has to wind Mesa's matrices and error flag back to those of a new context, or a case would start
// from what the one before it left behind.
class MesaMatricesTest : public testing::TestWithParam<Calls> {
 protected:
  // A failure in here is not reported: it leaves gl_ null, and SetUp then skips each case.
  static void SetUpTestSuite() {
    // Has to come before SDL_Init, which picks the video driver. The 1 replaces a value already in
    // the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // Must be set before the window and the context are made. The matrix stacks belong to the
    // compatibility profile; a core profile has no glPushMatrix or glRotatef.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window_ = SDL_CreateWindow("matrices", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr) gl_ = SDL_GL_CreateContext(window_);
  }
  static void TearDownTestSuite() {
    // The context goes before its window, the reverse of the order they were made in.
    if (gl_ != nullptr) SDL_GL_DeleteContext(gl_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  void SetUp() override {
    // The skip returns from SetUp at once and GoogleTest does not run the body, so no GL call is
    // made without a context.
    if (gl_ == nullptr) GTEST_SKIP() << "no GL context: " << SDL_GetError();
    // A fresh context's matrices: one identity in each stack.
    const std::pair<GLenum, GLenum> stacks[] = {{GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                                                {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH},
                                                {GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH}};
    // GL_MODELVIEW comes last on purpose: it is a new context's mode, and cases such as
    // RotationsAboutSlantedAxes set no mode of their own.
    for (const auto& [mode, depth] : stacks) {
      glMatrixMode(mode);
      // The comma reads the depth afresh before each test of d > 1. After AFullStack has left 32
      // matrices this pops 31 times and stops at the last, which must not be popped.
      for (GLint d = 0; glGetIntegerv(depth, &d), d > 1;) glPopMatrix();
      glLoadIdentity();
    }
    // Clears errors left by the previous case, which would otherwise be taken for this one's.
    while (glGetError() != GL_NO_ERROR) {
    }
  }

  // Static because GoogleTest makes a new fixture object for each case, while the context lives as
  // long as the suite.
  static SDL_Window* window_;
  static SDL_GLContext gl_;
};

SDL_Window* MesaMatricesTest::window_ = nullptr;
SDL_GLContext MesaMatricesTest::gl_ = nullptr;

TEST_P(MesaMatricesTest, GiveMesasMatricesAndErrors) {
  GetParam().mesa();
  // Read before the queries below, so that it can hold only an error of the case's own calls.
  const GLenum mesaError = glGetError();
  RecordingBackend backend;
  // Start is not called here: the matrices and their stacks need no canvas size.
  web_gl::Context context(backend);
  GetParam().ours(context);
  EXPECT_EQ(context.TakeError(), mesaError);
  for (const GLenum matrix : {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX}) {
    GLfloat expected[16];
    glGetFloatv(matrix, expected);
    web_gl::GetValues got;
    ASSERT_TRUE(context.Get(matrix, got));
    // The tolerance is relative above 1 and absolute below: an element of -100 may differ by 1e-4,
    // one of 0.5 by 1e-6.
    for (int k = 0; k < 16; ++k) {
      // Mesa multiplies in float (we in double, rounding once) and rounds
      // a rotation's angle in radians to a float: a few roundings apart.
      EXPECT_NEAR(got.values[k], expected[k], 1e-6 * std::fmax(1.0, std::fabs(expected[k])))
          << (matrix == GL_MODELVIEW_MATRIX ? "model-view" : "projection") << " element " << k;
    }
  }
  // The limits are compared as well as the depths, since AFullStack only overflows at the same
  // push if both stacks are equally deep.
  for (const GLenum depth : {GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH, GL_MATRIX_MODE,
                             GL_MAX_MODELVIEW_STACK_DEPTH, GL_MAX_PROJECTION_STACK_DEPTH}) {
    GLint expected = 0;
    glGetIntegerv(depth, &expected);
    web_gl::GetValues got;
    ASSERT_TRUE(context.Get(depth, got));
    EXPECT_EQ(got.values[0], expected) << std::hex << depth;
  }
}

// The program's own calls for a frame: the projection of its client area,
// the overlay's translation, the globe's offset, tilt and spin.
void MesaFrame(float spin, float offsetX, float offsetZ) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 640.0 / 480.0, static_cast<double>(0.1f), 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Each call multiplies on the right, so a vertex meets them in reverse: spun about the globe's
  // own axis, then tilted, then moved away. An offsetZ of 12 puts the globe at z = -88.
  glTranslatef(offsetX, 0.0f, offsetZ - 100.0f);
  glRotatef(-20.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(spin, 0.0f, 1.0f, 0.0f);
}

// Has to stay call for call the same as MesaFrame, down to the near plane widened from a float.
void OurFrame(web_gl::Context& c, float spin, float offsetX, float offsetZ) {
  c.MatrixMode(GL_PROJECTION);
  c.LoadIdentity();
  c.Perspective(45.0, 640.0 / 480.0, static_cast<double>(0.1f), 200.0);
  c.MatrixMode(GL_MODELVIEW);
  c.LoadIdentity();
  c.Translate(offsetX, 0.0f, offsetZ - 100.0f);
  c.Rotate(-20.0f, 0.0f, 0.0f, 1.0f);
  c.Rotate(spin, 0.0f, 1.0f, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MesaMatricesTest,
    testing::Values(
        Calls{"TheFirstFrame", [] { MesaFrame(0.0f, 0.0f, 0.0f); },
              [](web_gl::Context& c) { OurFrame(c, 0.0f, 0.0f, 0.0f); }},
        Calls{"AFrameTurnedAndMoved", [] { MesaFrame(137.0f, -3.0f, 12.0f); },
              [](web_gl::Context& c) { OurFrame(c, 137.0f, -3.0f, 12.0f); }},
        // Mesa takes a rotation's angle in radians as a float, so that from
        // some thousands of degrees on its rotations drift from the exact
        // ones, which are kept here: the spin is compared up to a turn.
        Calls{"AFrameAlmostATurnOn", [] { MesaFrame(359.0f, 5.0f, -40.0f); },
              [](web_gl::Context& c) { OurFrame(c, 359.0f, 5.0f, -40.0f); }},
        Calls{"RotationsAboutSlantedAxes",
              [] {
                // Neither axis has length 1 (this one's is about 3.74), so both sides have to
                // normalise it before building the rotation.
                glRotatef(33.0f, 1.0f, 2.0f, 3.0f);
                glRotatef(-71.5f, -0.5f, 0.25f, 4.0f);
                glScalef(2.0f, 0.5f, -1.0f);
              },
              [](web_gl::Context& c) {
                c.Rotate(33.0f, 1.0f, 2.0f, 3.0f);
                c.Rotate(-71.5f, -0.5f, 0.25f, 4.0f);
                c.Scale(2.0f, 0.5f, -1.0f);
              }},
        Calls{"FrustumAndOrtho",
              [] {
                glMatrixMode(GL_PROJECTION);
                // Off centre on both axes, so the third column is not zero: (1 - 2) / (1 + 2) =
                // -1/3 in x and (1.5 - 0.5) / (1.5 + 0.5) = 1/2 in y.
                glFrustum(-2.0, 1.0, -0.5, 1.5, 0.5, 50.0);
                glMatrixMode(GL_MODELVIEW);
                // Bottom is 480 and top is 0, which turns y over: its scale is 2 / (0 - 480) =
                // -1/240.
                glOrtho(0.0, 640.0, 480.0, 0.0, -1.0, 1.0);
              },
              [](web_gl::Context& c) {
                c.MatrixMode(GL_PROJECTION);
                c.Frustum(-2.0, 1.0, -0.5, 1.5, 0.5, 50.0);
                c.MatrixMode(GL_MODELVIEW);
                c.Ortho(0.0, 640.0, 480.0, 0.0, -1.0, 1.0);
              }},
        Calls{"PushesAndPops",
              [] {
                glTranslatef(1.0f, 0.0f, 0.0f);
                glPushMatrix();
                glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
                glPushMatrix();
                glPopMatrix();
                glMatrixMode(GL_PROJECTION);
                // Both stacks end two deep with GL_PROJECTION as the mode, so a push that landed
                // on the wrong stack would show in the depths.
                glPushMatrix();
              },
              [](web_gl::Context& c) {
                c.Translate(1.0f, 0.0f, 0.0f);
                c.PushMatrix();
                c.Rotate(45.0f, 0.0f, 0.0f, 1.0f);
                c.PushMatrix();
                c.PopMatrix();
                c.MatrixMode(GL_PROJECTION);
                c.PushMatrix();
              }},
        Calls{"AFullStack",
              [] {
                // On a stack of 32, which starts with one matrix, 31 pushes fit and the other nine
                // overflow. The translation after them must still reach the top matrix.
                for (int k = 0; k < 40; ++k) glPushMatrix();
                glTranslatef(0.0f, 2.0f, 0.0f);
              },
              [](web_gl::Context& c) {
                for (int k = 0; k < 40; ++k) c.PushMatrix();
                c.Translate(0.0f, 2.0f, 0.0f);
              }},
        Calls{"AnEmptyStack", [] { glPopMatrix(); }, [](web_gl::Context& c) { c.PopMatrix(); }},
        Calls{"AnUnknownMode", [] { glMatrixMode(GL_COLOR); }, [](web_gl::Context& c) { c.MatrixMode(GL_COLOR); }},
        Calls{"AFlatFrustum", [] { glFrustum(-1.0, 1.0, 1.0, 1.0, 1.0, 2.0); },
              [](web_gl::Context& c) { c.Frustum(-1.0, 1.0, 1.0, 1.0, 1.0, 2.0); }}),
    [](const testing::TestParamInfo<Calls>& info) { return std::string(info.param.name); });

}  // namespace
