// The globe's per-frame work: one fault pass and one Draw, each beside the
// floor it should come close to.
//
//   BM_ApplyFaults         CGlobe::ApplyFaults(1)
//   BM_ApplyFaultsLiteral  the same pass with sin and cos evaluated per sample
//   BM_FaultFloor          one streaming read-modify-write of the 125,000 radii
//   BM_Draw                CGlobe::Draw() into a Mesa context, with glClear and glFinish
//   BM_DrawReplay          the same 250,001 colours and positions, computed
//                          beforehand, through the same glColor3d/glVertex3d calls
//   BM_DrawArrays          the same strip from vertex arrays in one glDrawArrays
//
// The drawing benchmarks count wall-clock time: llvmpipe rasterises on threads
// of its own, and glFinish waits for them. They vary by several milliseconds
// from run to run on a busy machine; compare them with more repetitions
// (--benchmark_repetitions=15 or more).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "gl_context.h"
#include "globe/Globe.h"
#include "platform/crt.h"

namespace {

constexpr int kStripLength = 1 + CGlobe::kColumns * CGlobe::kRows * 2;

double Angle(int index) {
  return index * 0.002 * 6.283185307179586;
}

// CGlobe::ApplyFaults as plainly written: sin and cos for every sample.
void LiteralApplyFaults(CGlobe& globe, int count) {
  globe.m_dHighest = globe.m_dSeaLevel;
  if (count <= 0) return;
  const double step = globe.m_dSeaLevel * 0.001;
  for (int pass = 0; pass < count; ++pass) {
    const double nx = crt::rand() * (1 / 32767.0) - 0.5;
    const double ny = crt::rand() * (1 / 32767.0) - 0.5;
    const double nz = crt::rand() * (1 / 32767.0) - 0.5;
    for (int i = 0; i < CGlobe::kColumns; ++i) {
      for (int j = 0; j < CGlobe::kRows; ++j) {
        const double theta = Angle(j);
        const double phi = Angle(i);
        const double s = std::cos(theta) * ny + std::cos(phi) * std::sin(theta) * nx +
                         std::sin(phi) * std::sin(theta) * nz;
        double& radius = globe.m_dRadius[i][j];
        if (s >= 0) {
          radius += step;
        } else {
          radius -= step;
        }
        if (radius > globe.m_dHighest) globe.m_dHighest = radius;
      }
    }
  }
}

// The baseline only means something if it computes what CGlobe computes.
[[maybe_unused]] const bool g_literalMatches = [] {
  auto fast = std::make_unique<CGlobe>();
  auto literal = std::make_unique<CGlobe>();
  for (int pass = 0; pass < 20; ++pass) {
    crt::srand(1000 + pass);
    fast->ApplyFaults(1);
    crt::srand(1000 + pass);
    LiteralApplyFaults(*literal, 1);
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
    LiteralApplyFaults(*globe, 1);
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

// A globe with grown relief (land and sea), ready to draw.
CGlobe& GrownGlobe() {
  static const std::unique_ptr<CGlobe> globe = [] {
    auto grown = std::make_unique<CGlobe>();
    crt::srand(20240601);
    for (int pass = 0; pass < 300; ++pass) grown->ApplyFaults(1);
    return grown;
  }();
  return *globe;
}

// The strip of CGlobe::Draw computed beforehand, three colour and three
// position components per vertex.
struct Strip {
  std::vector<double> colours;
  std::vector<double> positions;
};

const Strip& GrownStrip() {
  static const Strip strip = [] {
    const CGlobe& globe = GrownGlobe();
    Strip s;
    s.colours.reserve(3 * kStripLength);
    s.positions.reserve(3 * kStripLength);
    const auto place = [&](double r, int thetaIndex, int phiIndex) {
      const double theta = Angle(thetaIndex);
      const double phi = Angle(phiIndex);
      if (r > globe.m_dSeaLevel) {
        const double t = (r - globe.m_dSeaLevel) / (globe.m_dHighest - globe.m_dSeaLevel);
        s.colours.insert(s.colours.end(), {0.455 * t, 0.39 * t + (1 - t), 0.196 * t});
      } else {
        s.colours.insert(s.colours.end(), {0.0, 0.0, 0.9});
        r = globe.m_dSeaLevel;
      }
      s.positions.insert(s.positions.end(), {r * (std::sin(theta) * std::cos(phi)), r * std::cos(theta),
                                             r * (std::sin(theta) * std::sin(phi))});
    };
    place(globe.m_dRadius[0][0], 0, 0);
    for (int i = 0; i < CGlobe::kColumns; ++i) {
      for (int j = 1; j <= CGlobe::kRows; ++j) {
        place(globe.m_dRadius[i][j % CGlobe::kRows], j, i);
        place(globe.m_dRadius[(i + 1) % CGlobe::kColumns][j - 1], j - 1, i + 1);
      }
    }
    return s;
  }();
  return strip;
}

void Replay(const Strip& strip) {
  const double* colour = strip.colours.data();
  const double* position = strip.positions.data();
  glBegin(GL_TRIANGLE_STRIP);
  for (int k = 0; k < kStripLength; ++k, colour += 3, position += 3) {
    glColor3d(colour[0], colour[1], colour[2]);
    glVertex3d(position[0], position[1], position[2]);
  }
  glEnd();
}

std::vector<unsigned char> Picture() {
  std::vector<unsigned char> pixels(640 * 480 * 4);
  glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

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
  if (!BenchGlContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  CGlobe& globe = GrownGlobe();
  DrawFrames(state, [&] { globe.Draw(); });
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawReplay(benchmark::State& state) {
  if (!BenchGlContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const Strip& strip = GrownStrip();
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
  if (!BenchGlContext()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const Strip& strip = GrownStrip();
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glColorPointer(3, GL_DOUBLE, 0, strip.colours.data());
  glVertexPointer(3, GL_DOUBLE, 0, strip.positions.data());
  DrawFrames(state, [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, kStripLength); });
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}
BENCHMARK(BM_DrawArrays)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
