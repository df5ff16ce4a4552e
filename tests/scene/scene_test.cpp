// Projection, frame-rate counter, overlay text and the long-run counters of
// the frame's drawing, in a real Mesa context.
#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "frame_fixture.h"

namespace {

namespace pt = platform::testing;

class SceneTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame_ = CreateFrame({IDNO});
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->DestroyWindow();
    FrameTest::TearDown();
  }

  static void Projection(double m[16]) { glGetDoublev(GL_PROJECTION_MATRIX, m); }

  CountingFrame* frame_ = nullptr;
};

TEST_F(SceneTest, ProjectionIsAFortyFiveDegreePerspectiveWithTheWindowsAspect) {
  struct Case {
    int width, height;
    double aspect;  // 0: gluPerspective leaves the identity in place
  };
  const Case cases[] = {{640, 480, 640.0 / 480.0}, {640, 0, 640.0}, {451, 1, 451.0}, {0, 0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    frame_->ResizeView(c.width, c.height);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height == 0 ? 1 : c.height);
    double m[16];
    Projection(m);
    for (double v : m) EXPECT_TRUE(std::isfinite(v));
    if (c.aspect == 0.0) {
      EXPECT_EQ(m[0], 1.0);
      EXPECT_EQ(m[5], 1.0);
      EXPECT_EQ(m[15], 1.0);
      continue;
    }
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double zNear = static_cast<double>(0.1f), zFar = 200.0;
    EXPECT_NEAR(m[0], f / c.aspect, 1e-6 * f / c.aspect);  // GL keeps matrices in floats
    EXPECT_NEAR(m[5], f, 1e-6);
    EXPECT_NEAR(m[10], (zFar + zNear) / (zNear - zFar), 1e-6);
    EXPECT_NEAR(m[14], 2 * zFar * zNear / (zNear - zFar), 1e-6);
    EXPECT_EQ(m[11], -1.0);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
}

// Drives UpdateFrameRate once every `stepMs` from `startMs` for `frames`
// frames; returns the frame rates published, in order.
std::vector<int> Publish(CMainFrame* frame, DWORD startMs, DWORD stepMs, int frames) {
  DWORD now = startMs;
  pt::SetMilliseconds([&now] { return now; });
  std::vector<int> published;
  for (int i = 0; i < frames; ++i) {
    const int count = frame->m_nFrameCount;
    frame->UpdateFrameRate();
    if (frame->m_nFrameCount == 0 && (count != 0 || i == 0)) published.push_back(frame->m_nFramesPerSecond);
    now += stepMs;
  }
  return published;
}

TEST_F(SceneTest, FrameRateIsTheFramesDrawnStrictlyBetweenTwoPublishingFrames) {
  struct Case {
    const char* when;
    DWORD startMs;
  };
  const Case cases[] = {
      {"after boot", 5000},
      {"at 40 days of uptime", 40u * 86400u * 1000u},
      {"across the millisecond clock's wrap", 0xFFFFFFFFu - 1500u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    frame_->m_nLastPublishedMs = 0;
    frame_->m_fLastSecond = 0.0f;
    frame_->m_nFrameCount = 0;
    frame_->m_nFramesPerSecond = 0;
    // A frame every 10 ms for 4.5 s: published on the first frame (0), then
    // every 100th frame with the 99 frames between.
    EXPECT_EQ(Publish(frame_, c.startMs, 10, 450), (std::vector<int>{0, 99, 99, 99, 99}));
  }
}

TEST_F(SceneTest, OverlayTextAdvancesTheRasterAndIsBounded) {
  frame_->ResizeView(640, 480);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  auto rasterX = [] {
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0];
  };
  glRasterPos2f(-0.45f, 0.32f);
  const float start = rasterX();
  EXPECT_NEAR(start, 59.0f, 2.0f);  // near the upper-left corner
  frame_->PrintOverlayText(nullptr);
  EXPECT_EQ(rasterX(), start);
  frame_->PrintOverlayText("Krok: %d", 12);
  const float shortEnd = rasterX();
  EXPECT_GT(shortEnd, start + 40.0f);

  // Longer than the 256-character buffer: cut, never overrun.
  glRasterPos2f(-0.45f, 0.32f);
  const std::string longText(1000, 'x');
  frame_->PrintOverlayText("%s", longText.c_str());
  glRasterPos2f(-0.45f, 0.32f);
  frame_->PrintOverlayText("%s", longText.substr(0, 255).c_str());
  // The raster leaves the viewport on the way, so compare through the
  // list base instead: it is restored after each line.
  GLint listBase = -1;
  glGetIntegerv(GL_LIST_BASE, &listBase);
  EXPECT_EQ(listBase, 0);
}

TEST_F(SceneTest, StepCounterWrapsWithoutOverflow) {
  frame_->ResizeView(640, 480);
  g_nStep = INT_MAX;
  frame_->RenderFrame();
  EXPECT_EQ(g_nStep, INT_MIN);
  frame_->RenderFrame();
  EXPECT_EQ(g_nStep, INT_MIN + 1);
  g_nStep = 0;
}

// The spin angle after each frame; every frame turns the globe by one
// degree, also once the angle has grown past what a float can count in ones.
TEST_F(SceneTest, SpinKeepsTurningOneDegreeAFramePastTwoToTheTwentyFour) {
  frame_->ResizeView(640, 480);
  struct Case {
    float start;
    std::vector<float> angles;  // g_fSpin after each of the frames
  };
  const Case cases[] = {
      // The first 2^24 frames: exactly one more every frame.
      {0.0f, {1.0f, 2.0f, 3.0f}},
      {16777213.0f, {16777214.0f, 16777215.0f, 136.0f}},
      // Reaching 2^24 takes it back by 46603 whole turns: 16777216 - 16777080.
      {16777215.0f, {136.0f, 137.0f, 138.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    g_fSpin = c.start;
    float drawn = c.start;
    for (float expected : c.angles) {
      frame_->RenderFrame();
      EXPECT_EQ(g_fSpin, expected);
      // A turn of exactly one degree on the globe, whole turns aside.
      const double turn = std::fmod(static_cast<double>(g_fSpin) - drawn, 360.0);
      EXPECT_EQ(turn < 0 ? turn + 360.0 : turn, 1.0);
      drawn = g_fSpin;
    }
  }
  g_fSpin = 0.0f;
}

TEST_F(SceneTest, EachFrameAddsOneFaultOneStepAndOneDegree) {
  frame_->ResizeView(640, 480);
  const int step = g_nStep;
  const float spin = g_fSpin;
  for (int i = 0; i < 3; ++i) frame_->RenderFrame();
  EXPECT_EQ(g_nStep, step + 3);
  EXPECT_EQ(g_fSpin, spin + 3.0f);
  // Every sample moved by exactly one step per fault: three faults leave
  // each at 20 +- 0.02 or +- 0.06.
  const double r = frame_->m_globe.m_dRadius[123][45];
  const double offsets[] = {-0.06, -0.02, 0.02, 0.06};
  bool matches = false;
  for (double o : offsets) matches = matches || std::fabs(r - (20.0 + o)) < 1e-9;
  EXPECT_TRUE(matches) << r;
}

}  // namespace
