// The whole frame as the program draws it, and the globe's own share of it.
//
//   BM_RenderFrame     CMainFrame::RenderFrame() of the real frame (created
//                      through the framework, shown, its own context current),
//                      swap included, with glFinish after it; counts the heap
//                      allocations of each frame after the first
//   BM_RenderFrameRest what RenderFrame() adds to its globe (frame-rate
//                      counter, overlay line, transforms, swap): each iteration
//                      times a RenderFrame() and then the frame's globe part
//                      alone (one fault, Draw) in the same context, and counts
//                      the difference, so that the noise of the two
//                      ~40 ms drawings cancels out
//   BM_DrawNoContext   CGlobe::Draw() with no context current: libglvnd sends
//                      the 500,002 GL calls to its no-op dispatch, so this is
//                      the vertex work of our own code plus the bare calls
//   BM_DrawReplayNoContext  the same 500,002 calls with arguments computed
//                      beforehand, again with no context: the bare calls
//
// So BM_DrawNoContext - BM_DrawReplayNoContext is what Draw computes for its
// vertices. With BM_ApplyFaults and BM_RenderFrameRest it splits
// BM_RenderFrame; what remains is the driver's and the rasteriser's (the
// summary of globe_bench and tools/plot-frame-split.py show that split).
//
// BM_RenderFrame and BM_RenderFrameRest count wall-clock time, as the drawing
// benchmarks do.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "globe/Globe.h"
#include "grown_globe.h"
#include "platform/afx.h"
#include "real_frame.h"
#include "window/MainFrame.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
  GlBindingScope keep;
  CMainFrame* frame = CurrentRealFrame(state);
  if (frame == nullptr) return;
  // The first frame after a change of context may build driver state.
  frame->RenderFrame();
  glFinish();
  DispatchWaitingMessages();

  AllocCounts allocated;
  for (auto _ : state) {
    const AllocCounts start = CurrentAllocCounts();
    frame->RenderFrame();
    glFinish();
    const AllocCounts used = CurrentAllocCounts() - start;
    allocated.cxx += used.cxx;
    allocated.c += used.c;
  }
  // The paint the last frame asked for, as the loop would handle it.
  DispatchWaitingMessages();
  if (AllocCountingAvailable()) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated.cxx), benchmark::Counter::kAvgIterations);
    state.counters["mallocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated.c), benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameRest(benchmark::State& state) {
  GlBindingScope keep;
  CMainFrame* frame = CurrentRealFrame(state);
  if (frame == nullptr) return;
  frame->RenderFrame();
  glFinish();
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    frame->RenderFrame();
    glFinish();
    const Clock::time_point rendered = Clock::now();
    // The globe part of RenderFrame, as it stands there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    LoadGlobeTransform(*frame);
    frame->m_globe.ApplyFaults(1);
    frame->m_globe.Draw();
    glPopMatrix();
    glFinish();
    const Clock::time_point drawn = Clock::now();
    const std::chrono::duration<double> rest = (rendered - start) - (drawn - rendered);
    state.SetIterationTime(std::max(0.0, rest.count()));
  }
  DispatchWaitingMessages();
}
// Its counted time is a small part of each iteration's: a fixed count keeps
// the run short.
BENCHMARK(BM_RenderFrameRest)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

// No-op dispatch answers every query with zero.
bool CallsReachedAContext() {
  return glGetError() != GL_NO_ERROR || glGetString(GL_VERSION) != nullptr;
}

void BM_DrawNoContext(benchmark::State& state) {
  GlBindingScope keep;
  if (!ReleaseGlBinding()) {
    state.SkipWithError("a context is still current");
    return;
  }
  CGlobe& globe = GrownGlobe();
  for (auto _ : state) {
    globe.Draw();
    benchmark::ClobberMemory();
  }
  if (CallsReachedAContext()) state.SkipWithError("GL calls reached a context");
}
BENCHMARK(BM_DrawNoContext)->Unit(benchmark::kMicrosecond);

void BM_DrawReplayNoContext(benchmark::State& state) {
  GlBindingScope keep;
  if (!ReleaseGlBinding()) {
    state.SkipWithError("a context is still current");
    return;
  }
  const std::vector<literal::Vertex>& strip = GrownStrip();
  for (auto _ : state) {
    Replay(strip);
    benchmark::ClobberMemory();
  }
  if (CallsReachedAContext()) state.SkipWithError("GL calls reached a context");
}
BENCHMARK(BM_DrawReplayNoContext)->Unit(benchmark::kMicrosecond);

}  // namespace
