// The globe's per-frame work: one fault pass and one Draw, each beside the
// floor it should come close to.
//
//   BM_ApplyFaults         CGlobe::ApplyFaults(1)
//   BM_ApplyFaultsLiteral  the same pass with sin and cos evaluated per sample
//   BM_FaultFloor          one streaming read-modify-write of the 125,000 radii
//   BM_Draw                CGlobe::Draw() with glClear and glFinish
//   BM_DrawReplay          the same 250,001 colours and positions, computed
//                          beforehand, through the same glColor3d/glVertex3d calls
//   BM_DrawArrays          the same strip from vertex arrays in one glDrawArrays
//
// The drawing benchmarks draw in the real main frame's Mesa context, under the
// fixed state and the projection the program set up itself (SetUpGLState,
// ResizeView) and the globe's transform of RenderFrame. They count wall-clock
// time: llvmpipe rasterises on threads of its own, and glFinish waits for
// them. They vary by several milliseconds from run to run on a busy machine;
// compare them with more repetitions (--benchmark_repetitions=15 or more).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "globe/Globe.h"
#include "grown_globe.h"
#include "literal_globe.h"
#include "platform/crt.h"
#include "real_frame.h"
#include "window/MainFrame.h"

namespace {

// CGlobe::ApplyFaults(1) as plainly written: sin and cos for every sample.
void LiteralApplyFault(CGlobe& globe) {
  globe.m_dHighest = globe.m_dSeaLevel;
  literal::ApplyFault(globe.m_dRadius, globe.m_dSeaLevel, literal::NextNormal(), globe.m_dHighest);
}

// The baseline only means something if it computes what CGlobe computes.
[[maybe_unused]] const bool g_literalMatches = [] {
  auto fast = std::make_unique<CGlobe>();
  auto literal = std::make_unique<CGlobe>();
  for (int pass = 0; pass < 20; ++pass) {
    crt::srand(1000 + pass);
    fast->ApplyFaults(1);
    crt::srand(1000 + pass);
    LiteralApplyFault(*literal);
    if (std::memcmp(fast->m_dRadius, literal->m_dRadius, sizeof(fast->m_dRadius)) != 0 ||
        fast->m_dHighest != literal->m_dHighest) {
      std::fprintf(stderr, "BM_ApplyFaultsLiteral: radii differ from CGlobe::ApplyFaults after pass %d\n",
                   pass);
      std::abort();
    }
  }
  return true;
}();

void BM_ApplyFaults(benchmark::State& state) {
  auto globe = std::make_unique<CGlobe>();
  for (auto _ : state) {
    globe->ApplyFaults(1);
    benchmark::DoNotOptimize(globe->m_dHighest);
  }
}
BENCHMARK(BM_ApplyFaults)->Unit(benchmark::kMicrosecond);

void BM_ApplyFaultsLiteral(benchmark::State& state) {
  auto globe = std::make_unique<CGlobe>();
  for (auto _ : state) {
    LiteralApplyFault(*globe);
    benchmark::DoNotOptimize(globe->m_dHighest);
  }
}
BENCHMARK(BM_ApplyFaultsLiteral)->Unit(benchmark::kMicrosecond);

void BM_FaultFloor(benchmark::State& state) {
  auto globe = std::make_unique<CGlobe>();
  double* radius = &globe->m_dRadius[0][0];
  for (auto _ : state) {
    for (int k = 0; k < CGlobe::kColumns * CGlobe::kRows; ++k) radius[k] += 0.02;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FaultFloor)->Unit(benchmark::kMicrosecond);

// The back buffer of the current context, all of its viewport.
std::vector<unsigned char> Picture() {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::vector<unsigned char> pixels(static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Draws in the real frame's context, under its own fixed state and
// projection and the globe's transform of RenderFrame; puts the binding and
// the model-view matrix back afterwards. Null, with the benchmark skipped,
// when there is no such context.
class FrameDrawing {
 public:
  explicit FrameDrawing(benchmark::State& state) : frame_(CurrentRealFrame(state)) {
    if (frame_ == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LoadGlobeTransform(*frame_);
  }
  ~FrameDrawing() {
    if (frame_ != nullptr) glPopMatrix();
  }
  FrameDrawing(const FrameDrawing&) = delete;
  FrameDrawing& operator=(const FrameDrawing&) = delete;

  bool ready() const { return frame_ != nullptr; }

 private:
  GlBindingScope keep_;
  CMainFrame* frame_;
};

// One frame's worth of drawing: clear, draw, wait for the rasteriser.
template <typename DrawFn>
void DrawFrames(benchmark::State& state, DrawFn draw) {
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    glFinish();
  }
}

void BM_Draw(benchmark::State& state) {
  FrameDrawing drawing(state);
  if (!drawing.ready()) return;
  CGlobe& globe = GrownGlobe();
  DrawFrames(state, [&] { globe.Draw(); });
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawReplay(benchmark::State& state) {
  FrameDrawing drawing(state);
  if (!drawing.ready()) return;
  const std::vector<literal::Vertex>& strip = GrownStrip();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GrownGlobe().Draw();
  const std::vector<unsigned char> drawn = Picture();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Replay(strip);
  if (Picture() != drawn) {
    state.SkipWithError("the replayed strip draws a different picture from CGlobe::Draw");
    return;
  }
  DrawFrames(state, [&] { Replay(strip); });
}
BENCHMARK(BM_DrawReplay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawArrays(benchmark::State& state) {
  FrameDrawing drawing(state);
  if (!drawing.ready()) return;
  const std::vector<literal::Vertex>& strip = GrownStrip();
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glColorPointer(3, GL_DOUBLE, sizeof(literal::Vertex), strip.front().color);
  glVertexPointer(3, GL_DOUBLE, sizeof(literal::Vertex), strip.front().position);
  const auto count = static_cast<GLsizei>(strip.size());
  DrawFrames(state, [count] { glDrawArrays(GL_TRIANGLE_STRIP, 0, count); });
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}
BENCHMARK(BM_DrawArrays)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
