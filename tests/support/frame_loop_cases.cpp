// The paced frame loop, driven by settable clocks: each case written once
// and run in both builds, over the rig each build defines
// (frame_loop_rig.h). The frame has no window and no rendering context here:
// only whether and when RenderFrame runs is under test, and g_nStep counts
// the frames it drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GlobeApp.h"
#include "clock_script.h"
#include "frame_loop_rig.h"
#include "window/MainFrame.h"

namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new CMainFrame;
    frame_->m_bActive = TRUE;
    app_.m_pMainWnd = frame_;
  }
  void TearDown() override { delete frame_; }

  // The counter, at 900 ticks a second (10 ticks a frame), reads `readings`
  // in turn (clock_script.h).
  void CounterReadings(std::vector<std::int64_t> readings) {
    rig_.SetCounter(900, clock_.Readings(std::move(readings)));
  }
  std::vector<std::int64_t> FrameTimes() const { return clock_.FrameTimes(); }
  static std::vector<std::int64_t> Steps(std::int64_t from, int count) {
    return ClockScript::Steps(from, count);
  }

  FrameLoopRig rig_;  // in place before the application and the frame
  CGlobeApp app_;
  CMainFrame* frame_ = nullptr;
  ClockScript clock_;
};

TEST_F(FrameLoopTest, IntervalIsTheTruncatedQuotientOfTheFrequency) {
  for (auto [frequency, ticks] :
       {std::pair<std::int64_t, std::uint32_t>{899, 9}, {900, 10}, {1000000000, 11111111}}) {
    rig_.SetCounter(frequency, [] { return std::int64_t{0}; });
    AfxPostQuitMessage(0);
    app_.Run();
    EXPECT_EQ(app_.m_nTicksPerFrame, ticks) << frequency;
    EXPECT_TRUE(app_.m_bPerfCounter);
  }
}

struct Pacing {
  std::string name;
  std::vector<std::int64_t> readings;  // of the counter, 10 ticks a frame
  std::vector<std::int64_t> frames;    // the readings a frame is drawn at
};

void PrintTo(const Pacing& pacing, std::ostream* out) {
  *out << pacing.name;
}

class PacedFrames : public FrameLoopTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(PacedFrames, AreDrawnAtTheseReadings) {
  CounterReadings(GetParam().readings);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(FrameTimes(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, PacedFrames,
    ::testing::Values(
        // The first frame is due as soon as the clock has moved past its start.
        Pacing{"FirstFrameOnceTheClockMoves", {100, 100, 100, 101}, {101}},
        // Frames at least one interval plus one tick apart.
        Pacing{"OneIntervalPlusOneTickApart", ClockScript::Steps(0, 60), {1, 12, 23, 34, 45, 56}},
        // A reading far past the due time gives one frame; the next is due
        // one interval after that reading.
        Pacing{"LateFramesAreNotCaughtUp", {0, 1, 500, 505, 510, 511}, {1, 500, 511}}),
    [](const ::testing::TestParamInfo<Pacing>& info) { return info.param.name; });

TEST_F(FrameLoopTest, InactiveFrameWaitsForAMessageAndStillAdvancesTheDueTime) {
  frame_->m_bActive = FALSE;
  const int before = g_nStep;
  CounterReadings(Steps(0, 30));
  app_.Run();
  EXPECT_EQ(g_nStep, before);
  // Due at 1, 12 and 23: one wait each, so the due time moved on each time.
  EXPECT_EQ(rig_.Waits(), 3);
}

TEST_F(FrameLoopTest, WaitingQuitEndsTheLoopBeforeAnotherFrame) {
  const int before = g_nStep;
  PostQuitMessage(7);
  rig_.SetCounter(900, [] { return std::int64_t{1000}; });
  EXPECT_EQ(app_.Run(), 7);
  EXPECT_EQ(g_nStep, before);
}

TEST_F(FrameLoopTest, QuitPostedBetweenTwoFramesEndsTheLoopBeforeTheNext) {
  // Posted at reading 5, while the frame after the one at 1 is not yet due.
  std::int64_t t = 0;
  rig_.SetCounter(900, [&t] {
    if (t == 5) AfxPostQuitMessage(3);
    return t++;
  });
  const int before = g_nStep;
  EXPECT_EQ(app_.Run(), 3);
  EXPECT_EQ(g_nStep - before, 1);  // the frame at 1 only
}

TEST_F(FrameLoopTest, MillisecondClockKeepsTheEightTickInterval) {
  rig_.RemoveCounter();
  rig_.SetMilliseconds([ms = clock_.Readings(Steps(1000, 40))] { return static_cast<DWORD>(ms()); });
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
  rig_.RemoveCounter();
  // From 40 ms before the wrap to 60 ms after it, one millisecond a reading.
  std::uint32_t t = 0xFFFFFFFFu - 40;
  int reads = 0;
  rig_.SetMilliseconds([&] {
    if (++reads > 100) AfxPostQuitMessage(0);
    return static_cast<DWORD>(t++);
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
  rig_.SetCounter(900, [] { return std::int64_t{1000}; });
  const int before = g_nStep;
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(g_nStep, before);
}

}  // namespace
