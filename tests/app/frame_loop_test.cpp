// The paced frame loop, driven by a settable clock. The frame has no window
// and no rendering context here: only whether and when RenderFrame runs is
// under test, and g_nStep counts the frames it drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/GlobeApp.h"
#include "clock_script.h"
#include "platform_testing/testing.h"
#include "window/MainFrame.h"

namespace {

namespace pt = platform::testing;

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::Reset();
    pt::SetMilliseconds([] { return DWORD{5000}; });  // the frame-rate counter's clock
    frame_ = new CMainFrame;                          // answers No: windowed
    frame_->m_bActive = TRUE;
    app_.m_pMainWnd = frame_;
  }
  void TearDown() override {
    delete frame_;
    pt::Reset();
  }

  std::function<std::int64_t()> Readings(std::vector<std::int64_t> readings) {
    return clock_.Readings(std::move(readings));
  }
  std::vector<std::int64_t> FrameTimes() const { return clock_.FrameTimes(); }
  static std::vector<std::int64_t> Steps(std::int64_t from, int count) {
    return ClockScript::Steps(from, count);
  }

  CGlobeApp app_;
  CMainFrame* frame_ = nullptr;
  ClockScript clock_;
};

TEST_F(FrameLoopTest, IntervalIsTheTruncatedQuotientOfTheFrequency) {
  for (auto [frequency, ticks] :
       {std::pair<std::int64_t, std::uint32_t>{899, 9}, {900, 10}, {1000000000, 11111111}}) {
    pt::SetPerformanceCounter(true, frequency, [] { return std::int64_t{0}; });
    AfxPostQuitMessage(0);
    app_.Run();
    EXPECT_EQ(app_.m_nTicksPerFrame, ticks) << frequency;
    EXPECT_TRUE(app_.m_bPerfCounter);
  }
}

TEST_F(FrameLoopTest, FirstFrameIsDueOnceTheClockMovesPastItsStartReading) {
  const int before = g_nStep;
  pt::SetPerformanceCounter(true, 900, Readings({100, 100, 100, 101}));
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(g_nStep - before, 1);
  EXPECT_EQ(FrameTimes(), (std::vector<std::int64_t>{101}));
}

TEST_F(FrameLoopTest, FramesAreAtLeastOneIntervalPlusOneTickApart) {
  pt::SetPerformanceCounter(true, 900, Readings(Steps(0, 60)));  // 10 ticks a frame
  app_.Run();
  EXPECT_EQ(FrameTimes(), (std::vector<std::int64_t>{1, 12, 23, 34, 45, 56}));
}

TEST_F(FrameLoopTest, LateFramesAreNotCaughtUp) {
  // A reading far past the due time gives one frame; the next is due one
  // interval after that reading.
  pt::SetPerformanceCounter(true, 900, Readings({0, 1, 500, 505, 510, 511}));
  app_.Run();
  EXPECT_EQ(FrameTimes(), (std::vector<std::int64_t>{1, 500, 511}));
}

TEST_F(FrameLoopTest, InactiveFrameWaitsForAMessageAndStillAdvancesTheDueTime) {
  frame_->m_bActive = FALSE;
  const int before = g_nStep;
  pt::OnWaitMessage([] { PostMessageA(nullptr, WM_NULL, 0, 0); });
  pt::SetPerformanceCounter(true, 900, Readings(Steps(0, 30)));
  app_.Run();
  EXPECT_EQ(g_nStep, before);
  // Due at 1, 12 and 23: one wait each, so the due time moved on each time.
  EXPECT_EQ(pt::WaitMessageCount(), 3);
}

TEST_F(FrameLoopTest, WaitingQuitEndsTheLoopBeforeAnotherFrame) {
  const int before = g_nStep;
  PostQuitMessage(7);
  pt::SetPerformanceCounter(true, 900, [] { return std::int64_t{1000}; });
  EXPECT_EQ(app_.Run(), 7);
  EXPECT_EQ(g_nStep, before);

  // Posted between two frames, while the next one is not yet due.
  pt::Reset();
  pt::SetMilliseconds([] { return DWORD{5000}; });
  std::int64_t t = 0;
  pt::SetPerformanceCounter(true, 900, [&t] {
    if (t == 5) AfxPostQuitMessage(3);
    return t++;
  });
  const int start = g_nStep;
  EXPECT_EQ(app_.Run(), 3);
  EXPECT_EQ(g_nStep - start, 1);  // the frame at 1 only
}

TEST_F(FrameLoopTest, MillisecondClockKeepsTheEightTickInterval) {
  pt::SetPerformanceCounter(false, 0, nullptr);
  pt::SetMilliseconds([ms = Readings(Steps(1000, 40))] { return static_cast<DWORD>(ms()); });
  const int before = g_nStep;
  app_.Run();
  EXPECT_FALSE(app_.m_bPerfCounter);
  EXPECT_EQ(app_.m_nTicksPerFrame, 8u);
  // Start reading 1000 (the frame-rate counter reads the clock too, once
  // per frame): frames at least 9 ms apart, so at most 40 / 9 + 1 of them.
  EXPECT_GE(g_nStep - before, 3);
  EXPECT_LE(g_nStep - before, 5);
}

TEST_F(FrameLoopTest, MillisecondClockKeepsPacingAcrossItsWrap) {
  pt::SetPerformanceCounter(false, 0, nullptr);
  // From 40 ms before the wrap to 60 ms after it, one millisecond a reading.
  std::uint32_t t = 0xFFFFFFFFu - 40;
  int reads = 0;
  pt::SetMilliseconds([&] {
    if (++reads > 100) AfxPostQuitMessage(0);
    return t++;
  });
  const int before = g_nStep;
  app_.Run();
  // Every reading is one millisecond (the frame-rate counter takes one more
  // per frame). The start reading is t0; frames are due at t0 + 1, t0 + 10,
  // ..., t0 + 100, the reading that posts the quit: one every 9 ms on both
  // sides of the wrap at t0 + 41. Fewer frames would mean frames lost to the
  // wrap, more a loop that no longer keeps them 9 ms apart.
  EXPECT_EQ(g_nStep - before, 12) << "fewer: frames lost to the wrap; more: frames closer than 9 ms";
}

TEST_F(FrameLoopTest, WithoutMainWindowRunQuitsWithExitCodeZero) {
  app_.m_pMainWnd = nullptr;
  pt::SetPerformanceCounter(true, 900, [] { return std::int64_t{1000}; });
  const int before = g_nStep;
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(g_nStep, before);
}

}  // namespace
