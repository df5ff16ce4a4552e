// What a frame-loop case controls of the system under the loop: the two
// clocks, what answers a wait for a message, and the start-up question. The
// cases (frame_loop_cases.cpp) are written once against it; each build
// defines it over its own seams: the Linux build over the test seams
// (tests/app/frame_loop_test.cpp), the Windows build by replacing the
// system's calls in the import table (tests/windows_build/frame_loop_test.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/afx.h"

class FrameLoopRig {
 public:
  // From here on: a performance counter of 900 ticks a second that reads
  // 0, a millisecond clock that reads 5000, every wait for a message ended
  // by a WM_NULL posted to the thread, the start-up question answered No,
  // and an empty queue.
  FrameLoopRig();
  // The system's own clocks and calls again.
  ~FrameLoopRig();
  FrameLoopRig(const FrameLoopRig&) = delete;
  FrameLoopRig& operator=(const FrameLoopRig&) = delete;

  // QueryPerformanceFrequency gives `frequency`; QueryPerformanceCounter
  // reads `ticks`.
  void SetCounter(std::int64_t frequency, std::function<std::int64_t()> ticks);
  // QueryPerformanceFrequency fails: there is no performance counter.
  void RemoveCounter();
  // timeGetTime reads `milliseconds`.
  void SetMilliseconds(std::function<DWORD()> milliseconds);
  // How many times the loop has waited for a message.
  int Waits() const;

 private:
  struct Seams;
  std::unique_ptr<Seams> seams_;
};
