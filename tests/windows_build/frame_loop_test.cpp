// The paced frame loop on the system's own clocks and message queue, with
// the clocks, WaitMessage and the start-up question replaced through the
// import table (import_hooks.h). The frame has no window and no rendering
// context: only whether and when RenderFrame runs is under test, and
// g_nStep counts the frames it drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobeApp.h"
#include "clock_script.h"
#include "import_hooks.h"
#include "window/MainFrame.h"

GLOBE_IMPORT_SLOT(QueryPerformanceFrequency);
GLOBE_IMPORT_SLOT(QueryPerformanceCounter);
GLOBE_IMPORT_SLOT(timeGetTime);
GLOBE_IMPORT_SLOT(WaitMessage);
GLOBE_IMPORT_SLOT(MessageBoxA);

namespace {

// The clocks and the waits the hooks below answer from.
struct Fakes {
  bool counter = true;
  std::int64_t frequency = 900;
  std::function<std::int64_t()> ticks = [] { return std::int64_t{0}; };
  std::function<DWORD()> milliseconds = [] { return DWORD{5000}; };
  int waits = 0;
} g_fakes;

BOOL WINAPI FakeFrequency(LARGE_INTEGER* frequency) {
  if (!g_fakes.counter) return FALSE;
  frequency->QuadPart = g_fakes.frequency;
  return TRUE;
}
BOOL WINAPI FakeCounter(LARGE_INTEGER* count) {
  count->QuadPart = g_fakes.ticks();
  return TRUE;
}
DWORD WINAPI FakeMilliseconds() {
  return g_fakes.milliseconds();
}
// Stands for a message arriving while the loop waits.
BOOL WINAPI FakeWaitMessage() {
  ++g_fakes.waits;
  PostMessageA(nullptr, WM_NULL, 0, 0);
  return TRUE;
}
// The start-up question: No, windowed.
int WINAPI FakeMessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  return IDNO;
}

template <class F>
void* Fn(F* f) {
  return reinterpret_cast<void*>(f);
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fakes = Fakes();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    frame_ = new CMainFrame;
    frame_->m_bActive = TRUE;
    app_.m_pMainWnd = frame_;
  }
  void TearDown() override { delete frame_; }

  // The counter reads `readings` in turn (clock_script.h).
  void CounterReadings(std::vector<std::int64_t> readings) {
    g_fakes.ticks = clock_.Readings(std::move(readings));
  }
  std::vector<std::int64_t> FrameTimes() const { return clock_.FrameTimes(); }

 public:
  static std::vector<std::int64_t> Steps(std::int64_t from, int count) {
    return ClockScript::Steps(from, count);
  }

 protected:
  ImportHook frequency_{&__imp_QueryPerformanceFrequency, Fn(&FakeFrequency)};
  ImportHook counter_{&__imp_QueryPerformanceCounter, Fn(&FakeCounter)};
  ImportHook milliseconds_{&__imp_timeGetTime, Fn(&FakeMilliseconds)};
  ImportHook wait_{&__imp_WaitMessage, Fn(&FakeWaitMessage)};
  ImportHook box_{&__imp_MessageBoxA, Fn(&FakeMessageBox)};
  CGlobeApp app_;
  CMainFrame* frame_ = nullptr;
  ClockScript clock_;
};

TEST_F(FrameLoopTest, IntervalIsTheTruncatedQuotientOfTheFrequency) {
  for (auto [frequency, ticks] :
       {std::pair<std::int64_t, std::uint32_t>{899, 9}, {900, 10}, {1000000000, 11111111}}) {
    g_fakes.frequency = frequency;
    AfxPostQuitMessage(0);
    app_.Run();
    EXPECT_EQ(app_.m_nTicksPerFrame, ticks) << frequency;
    EXPECT_TRUE(app_.m_bPerfCounter);
  }
}

struct Pacing {
  std::string name;
  std::vector<std::int64_t> readings;  // at 900 ticks a second: 10 ticks a frame
  std::vector<std::int64_t> frames;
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
        Pacing{"OneIntervalPlusOneTickApart", FrameLoopTest::Steps(0, 60), {1, 12, 23, 34, 45, 56}},
        // A late reading gives one frame; the next is due one interval after it.
        Pacing{"LateFramesAreNotCaughtUp", {0, 1, 500, 505, 510, 511}, {1, 500, 511}}),
    [](const ::testing::TestParamInfo<Pacing>& info) { return info.param.name; });

TEST_F(FrameLoopTest, InactiveFrameWaitsForAMessageAndStillAdvancesTheDueTime) {
  frame_->m_bActive = FALSE;
  const int before = g_nStep;
  CounterReadings(Steps(0, 30));
  app_.Run();
  EXPECT_EQ(g_nStep, before);
  // Due at 1, 12 and 23: one wait each, so the due time moved on each time.
  EXPECT_EQ(g_fakes.waits, 3);
}

TEST_F(FrameLoopTest, AWaitingQuitEndsTheLoopBeforeAnotherFrame) {
  const int before = g_nStep;
  PostQuitMessage(7);
  g_fakes.ticks = [] { return std::int64_t{1000}; };
  EXPECT_EQ(app_.Run(), 7);
  EXPECT_EQ(g_nStep, before);
}

TEST_F(FrameLoopTest, WithoutTheCounterTheMillisecondClockKeepsEightTicks) {
  g_fakes.counter = false;
  g_fakes.milliseconds = [ms = clock_.Readings(Steps(1000, 40))] { return static_cast<DWORD>(ms()); };
  const int before = g_nStep;
  app_.Run();
  EXPECT_FALSE(app_.m_bPerfCounter);
  EXPECT_EQ(app_.m_nTicksPerFrame, 8u);
  // Frames at least 9 ms apart (the frame-rate counter reads the clock too).
  EXPECT_GE(g_nStep - before, 3);
  EXPECT_LE(g_nStep - before, 5);
}

TEST_F(FrameLoopTest, WithoutAMainWindowRunQuitsWithExitCodeZero) {
  app_.m_pMainWnd = nullptr;
  g_fakes.ticks = [] { return std::int64_t{1000}; };
  const int before = g_nStep;
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(g_nStep, before);
}

}  // namespace
