// Projection, frame-rate counter, overlay text and the long-run counters of
// the frame's drawing, in a real Mesa context.
#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <string>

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
  // Where a line printed from the overlay's raster position ends. A raster
  // position stays valid as glyphs move it past the viewport's edge.
  auto endOf = [&](const std::string& text) {
    glRasterPos2f(-0.45f, 0.32f);
    frame_->PrintOverlayText("%s", text.c_str());
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    EXPECT_TRUE(valid);
    return rasterX();
  };
  glRasterPos2f(-0.45f, 0.32f);
  const float start = rasterX();
  EXPECT_NEAR(start, 59.0f, 2.0f);  // near the upper-left corner
  frame_->PrintOverlayText(nullptr);
  EXPECT_EQ(rasterX(), start);
  frame_->PrintOverlayText("Krok: %d", 12);
  const float shortEnd = rasterX();
  EXPECT_GT(shortEnd, start + 40.0f);
  EXPECT_EQ(endOf("Krok: 12"), shortEnd) << "the arguments are formatted into the text";

  // Longer than the 256-character buffer: cut after 255 characters, never
  // overrun, so it ends where its first 255 characters end.
  const std::string longText(1000, 'x');
  const float cutEnd = endOf(longText);
  EXPECT_EQ(cutEnd, endOf(longText.substr(0, 255)));
  EXPECT_GT(cutEnd, endOf(longText.substr(0, 254))) << "the 255th character is drawn";
  // The list base is restored after each line.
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
