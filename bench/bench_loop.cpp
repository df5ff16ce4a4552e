// The frame loop: what one idle pass costs, and how CGlobeApp::Run() paces
// frames against the real clocks.
//
//   BM_LoopPass                 one idle pass: the message check and the clock
//                               read, with the real frame's window present
//   BM_RenderFrameNoContext     the renderer of the pacing runs: RenderFrame()
//                               of a frame with no window and no context
//   BM_PacingPerfCounter        the real Run() for about 3 s on the
//                               high-resolution counter: frames per second
//   BM_PacingMillisecondClock   the same with only the millisecond clock
//
// The pacing runs stop the loop from inside the clock: the clock seam reads
// the real clock and posts the quit message once the run's time is up. The
// frame they render has m_bActive set but neither window nor context, so its
// GL calls go to libglvnd's no-op dispatch: a frame then costs a few
// milliseconds (BM_RenderFrameNoContext, most of it the 500,000 no-op calls),
// inside the 11 ms interval. The next frame is due one interval after the
// reading that found this one due, so the rate does not depend on how long a
// frame takes as long as it stays inside the interval.

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "alloc_counter.h"
#include "app/GlobeApp.h"
#include "platform/afx.h"
#include "platform_testing/testing.h"
#include "real_frame.h"
#include "window/MainFrame.h"

namespace {

namespace pt = platform::testing;

constexpr double kPacingSeconds = 3.0;

void BM_LoopPass(benchmark::State& state) {
  if (RealFrame() == nullptr) {
    state.SkipWithError("no real frame");
    return;
  }
  platform::testing::RestoreClocks();
  DispatchWaitingMessages();
  MSG msg;
  LARGE_INTEGER now;
  std::int64_t waiting = 0;
  // Counted around the whole loop: two more loads inside it would show in a
  // pass of a few hundred nanoseconds.
  const AllocCounts start = CurrentAllocCounts();
  for (auto _ : state) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      ++waiting;  // not an idle pass: handle it as the loop would
      DispatchWaitingMessages();
    }
    QueryPerformanceCounter(&now);
    benchmark::DoNotOptimize(now);
  }
  const AllocCounts allocated = CurrentAllocCounts() - start;
  state.counters["messages"] = static_cast<double>(waiting);
  if (AllocCountingAvailable()) {
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocated.cxx), benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_LoopPass)->Unit(benchmark::kNanosecond);

// The frame of the pacing runs: active, with no window and no context.
std::unique_ptr<CMainFrame> WindowlessFrame() {
  pt::ScriptMessageBoxAnswers({IDNO});
  auto frame = std::make_unique<CMainFrame>();
  frame->m_bActive = TRUE;
  return frame;
}

void BM_RenderFrameNoContext(benchmark::State& state) {
  GlBindingScope keep;
  if (!ReleaseGlBinding()) {
    state.SkipWithError("a context is still current");
    return;
  }
  platform::testing::RestoreClocks();
  const std::unique_ptr<CMainFrame> frame = WindowlessFrame();
  for (auto _ : state) {
    frame->RenderFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFrameNoContext)->Unit(benchmark::kMicrosecond);

struct PacingRun {
  std::uint64_t frequency = 0;  // ticks per second of the real counter
  std::uint64_t deadline = 0;   // the loop is told to quit at the first reading past it
  bool quitPosted = false;
  int lastStep = 0;
  std::uint64_t previous = 0;    // the real counter at the previous clock read
  std::uint64_t firstFrame = 0;  // the reading that found the first frame due
  std::uint64_t lastFrame = 0;   // the reading that found the last frame due
  std::uint64_t renderTicks = 0;
  int frames = 0;

  // Called by every read of the loop's clock (and, on the millisecond clock,
  // by the frame-rate counter's): notes the frame drawn since the previous
  // read and returns the real counter.
  std::uint64_t Observe() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (g_nStep != lastStep) {
      lastStep = g_nStep;
      if (frames == 0) firstFrame = previous;
      lastFrame = previous;
      renderTicks += now - previous;
      ++frames;
    }
    previous = now;
    if (now > deadline && !quitPosted) {
      quitPosted = true;
      AfxPostQuitMessage(0);
    }
    return now;
  }

  // The real millisecond clock, as the layer derives it from the counter.
  DWORD Milliseconds(std::uint64_t ticks) const {
    return static_cast<DWORD>((ticks / frequency) * 1000 + (ticks % frequency) * 1000 / frequency);
  }
};

void Pacing(benchmark::State& state, bool perfCounter) {
  GlBindingScope keep;
  if (!ReleaseGlBinding()) {
    state.SkipWithError("a context is still current");
    return;
  }
  DispatchWaitingMessages();
  const std::unique_ptr<CMainFrame> frame = WindowlessFrame();
  PacingRun run;
  run.frequency = SDL_GetPerformanceFrequency();
  PacingRun* observed = &run;
  if (perfCounter) {
    pt::SetPerformanceCounter(true, static_cast<std::int64_t>(run.frequency),
                              [observed] { return static_cast<std::int64_t>(observed->Observe()); });
  } else {
    pt::SetPerformanceCounter(false, 0, nullptr);
    pt::SetMilliseconds([observed] { return observed->Milliseconds(observed->Observe()); });
  }

  int exitCode = -1;
  AllocCounts allocated;
  for (auto _ : state) {
    CGlobeApp app;
    app.m_pMainWnd = frame.get();
    run.previous = SDL_GetPerformanceCounter();
    run.deadline =
        run.previous + static_cast<std::uint64_t>(kPacingSeconds * static_cast<double>(run.frequency));
    run.lastStep = g_nStep;
    const AllocCounts start = CurrentAllocCounts();
    exitCode = app.Run();
    allocated = CurrentAllocCounts() - start;
    app.m_pMainWnd = nullptr;
  }
  platform::testing::RestoreClocks();

  if (exitCode != 0 || run.frames < 2) {
    state.SkipWithError("the loop did not run its frames");
    return;
  }
  const double seconds =
      static_cast<double>(run.lastFrame - run.firstFrame) / static_cast<double>(run.frequency);
  state.counters["fps"] = (run.frames - 1) / seconds;
  state.counters["frames"] = run.frames;
  state.counters["render_ms"] =
      1e3 * static_cast<double>(run.renderTicks) / static_cast<double>(run.frequency) / run.frames;
  if (AllocCountingAvailable()) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocated.cxx) / run.frames;
  }
}

void BM_PacingPerfCounter(benchmark::State& state) {
  Pacing(state, true);
}
BENCHMARK(BM_PacingPerfCounter)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PacingMillisecondClock(benchmark::State& state) {
  Pacing(state, false);
}
BENCHMARK(BM_PacingMillisecondClock)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
