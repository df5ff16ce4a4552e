// RenderFrame's GL calls, recorded in order (gl_recorder.h) instead of drawn:
// the overlay line at its raster position with the step count before the
// frame, then the globe moved by the view offsets, tilted and spun. The
// frame has no window and no context; only the calls are under test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl_recorder.h"
#include "platform_testing/testing.h"
#include "window/MainFrame.h"

namespace {

namespace pt = platform::testing;

constexpr UINT kFontBase = 1000;

double Arg(GLenum value) {
  return static_cast<double>(value);
}

// The calls of one frame that shows `step` and spins the globe by `spin`,
// with the view offsets at (x, z).
std::vector<GlCall> ExpectedFrame(int step, float spin, float x, float z) {
  const std::string overlay = "Frames per Second: 0   Krok: " + std::to_string(step);
  return {
      {"glClear", {Arg(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)}},
      // The overlay line, one unit in front of the eye.
      {"glLoadIdentity"},
      {"glPushMatrix"},
      {"glDisable", {Arg(GL_TEXTURE_2D)}},
      {"glLoadIdentity"},
      {"glTranslatef", {0, 0, -1}},
      {"glColor3f", {255, 255, 255}},
      {"glRasterPos2f", {-0.45f, 0.32f}},
      {"glPushAttrib", {Arg(GL_LIST_BIT)}},
      {"glListBase", {kFontBase - 32}},
      {"glCallLists", {Arg(GL_UNSIGNED_BYTE)}, overlay},
      {"glPopAttrib"},
      {"glEnable", {Arg(GL_TEXTURE_2D)}},
      {"glPopMatrix"},
      // The globe: moved by the offsets to 100 units away, its polar axis
      // tilted 20 degrees clockwise about z, then spun about that axis (y).
      {"glPushMatrix"},
      {"glLoadIdentity"},
      {"glTranslatef", {x, 0, z - 100.0f}},
      {"glRotatef", {-20, 0, 0, 1}},
      {"glRotatef", {spin, 0, 1, 0}},
      {"glBegin", {Arg(GL_TRIANGLE_STRIP)}},
      {"glEnd"},
      {"glPopMatrix"},
  };
}

TEST(RenderFrameCalls, OverlayShowsThePreviousStepThenTheGlobeIsTiltedAndSpun) {
  pt::Reset();
  pt::SetMilliseconds([] { return DWORD{5000}; });  // the frame rate publishes 0, then stays
  auto frame = std::make_unique<CMainFrame>();      // answers No: windowed
  frame->m_bActive = TRUE;
  frame->m_nFontBase = kFontBase;
  frame->m_fOffsetX = 2.0f;
  frame->m_fOffsetZ = -3.0f;
  g_nStep = 0;
  g_fSpin = 0.0f;

  // Frame n shows n - 1 and spins by n - 1 degrees.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    ResetGlRecord();
    frame->RenderFrame();
    EXPECT_EQ(Recorded().calls, ExpectedFrame(n - 1, static_cast<float>(n - 1), 2.0f, -3.0f));
    EXPECT_EQ(Recorded().vertices.size(), 250001u) << "the whole globe, once";
  }
  EXPECT_EQ(g_nStep, 3);
  EXPECT_EQ(g_fSpin, 3.0f);

  frame->m_bActive = FALSE;
  ResetGlRecord();
  frame->RenderFrame();
  EXPECT_TRUE(Recorded().calls.empty()) << "an inactive frame draws nothing";
  EXPECT_EQ(g_nStep, 3);
  pt::Reset();
}

// The angle the globe is drawn at, frame after frame, from a settable start:
// exactly as before up to 2^24 frames, then on by one degree a frame, where
// adding 1.0 to a float of 2^24 would change nothing any more.
TEST(RenderFrameCalls, TheGlobeKeepsTurningOneDegreeAFramePastTwoToTheTwentyFour) {
  pt::Reset();
  pt::SetMilliseconds([] { return DWORD{5000}; });
  auto frame = std::make_unique<CMainFrame>();
  frame->m_bActive = TRUE;
  frame->m_nFontBase = kFontBase;
  struct Case {
    float start;
    std::vector<float> drawn;  // the spin of each frame, in order
  };
  const Case cases[] = {
      {0.0f, {0.0f, 1.0f, 2.0f}},
      // The last frames below 2^24 keep their angles; 2^24 comes back as
      // 2^24 - 46603 * 360 = 136, the same orientation, and turns on.
      {16777213.0f, {16777213.0f, 16777214.0f, 16777215.0f, 136.0f, 137.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    g_fSpin = c.start;
    for (const float spin : c.drawn) {
      ResetGlRecord();
      const int step = g_nStep;
      frame->RenderFrame();
      EXPECT_EQ(Recorded().calls, ExpectedFrame(step, spin, 0.0f, 0.0f)) << spin;
    }
  }
  g_nStep = 0;
  g_fSpin = 0.0f;
  pt::Reset();
}

}  // namespace
