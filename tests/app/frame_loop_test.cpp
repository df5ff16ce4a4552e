// The frame-loop cases (tests/support/frame_loop_cases.cpp) over the test
// seams: the clocks are the seams' settable ones, a wait for a message runs
// the seams' callback, and the start-up question takes their default answer,
// No.
#include <utility>

#include "frame_loop_rig.h"
#include "platform_testing/testing.h"

namespace pt = platform::testing;

struct FrameLoopRig::Seams {};  // the test seams hold the state

FrameLoopRig::FrameLoopRig() {
  pt::Reset();
  pt::SetPerformanceCounter(true, 900, [] { return std::int64_t{0}; });
  pt::SetMilliseconds([] { return DWORD{5000}; });
  pt::OnWaitMessage([] { PostMessageA(nullptr, WM_NULL, 0, 0); });
}

FrameLoopRig::~FrameLoopRig() {
  pt::Reset();
}

void FrameLoopRig::SetCounter(std::int64_t frequency, std::function<std::int64_t()> ticks) {
  pt::SetPerformanceCounter(true, frequency, std::move(ticks));
}

void FrameLoopRig::RemoveCounter() {
  pt::SetPerformanceCounter(false, 0, nullptr);
}

void FrameLoopRig::SetMilliseconds(std::function<DWORD()> milliseconds) {
  pt::SetMilliseconds(std::move(milliseconds));
}

int FrameLoopRig::Waits() const {
  return pt::WaitMessageCount();
}
