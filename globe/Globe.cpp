#include "globe/Globe.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/crt.h"

// Built with -ffp-contract=off and without -ffast-math: every radius, colour and
// position must come out the same, bit for bit, as evaluating the formulas for
// each sample with sin and cos, whatever the compiler does with the expressions.

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRandScale = 1 / 32767.0;  // maps crt::rand() to 0..1

// Both angles step by 0.002 * 2pi: theta = j * step for rows, phi = i * step for
// columns. The strip reaches theta = pi (j = 250) and phi = 2pi (i = 500).
struct AngleTable {
  double sine[CGlobe::kColumns + 1];
  double cosine[CGlobe::kColumns + 1];
};

AngleTable MakeAngleTable() {
  AngleTable table;
  for (int n = 0; n <= CGlobe::kColumns; ++n) {
    const double angle = n * 0.002 * kTwoPi;
    table.sine[n] = std::sin(angle);
    table.cosine[n] = std::cos(angle);
  }
  return table;
}

// The angles never change, so their sines and cosines are computed once.
const AngleTable& Angles() {
  static const AngleTable table = MakeAngleTable();
  return table;
}

// Two doubles in one SIMD register (a GCC and Clang vector extension); the
// arithmetic on each half is ordinary double arithmetic.
typedef double Pair __attribute__((vector_size(16)));

Pair LoadPair(const double* p) {
  Pair pair;
  std::memcpy(&pair, p, sizeof pair);
  return pair;
}

void StorePair(double* p, Pair pair) {
  std::memcpy(p, &pair, sizeof pair);
}

Pair Max(Pair a, Pair b) {
  return a > b ? a : b;
}

}  // namespace

CGlobe::CGlobe() {
  Fill(20.0);
  crt::srand(static_cast<unsigned int>(std::time(nullptr)));
}

CGlobe::~CGlobe() = default;

void CGlobe::Fill(double seaLevel) {
  m_dSeaLevel = seaLevel;
  for (auto& column : m_dRadius) {
    for (double& radius : column) radius = seaLevel;
  }
}

// A sample (i, j) lies on the growing side of the plane with normal n when
//   s = cos theta * ny + cos phi * sin theta * nx + sin phi * sin theta * nz >= 0.
// Along one column s(theta) = ny cos theta + (nx cos phi + nz sin phi) sin theta
// is a sinusoid whose zeros lie pi apart, so over the rows' range [0, pi) it
// changes sign at most once: each column splits into a run of rows on the north
// pole's side (s = ny there, exactly) and a run on the other side. Because
// |ny| >= 0.5 / 32767, the sinusoid is so steep at its zero that rounding
// (below 1e-14) could flip the sign only of a sample within 1e-9 rad of it, and
// rows are 0.0126 rad apart: at most the one sample next to the split can be
// affected, which merely moves the split. So the rounded s, too, splits each
// column into two runs. The split is found by evaluating s exactly as above,
// walking from the previous column's split (it moves little from one column to
// the next); every other sample just takes its side's step. The result is the
// same, bit for bit, as evaluating s for every sample, at about the cost of
// reading and writing the radii once.
void CGlobe::ApplyFaults(int count) {
  m_dHighest = m_dSeaLevel;
  if (count <= 0) return;

  const AngleTable& angles = Angles();
  const double* sinTheta = angles.sine;
  const double* cosTheta = angles.cosine;
  const double step = m_dSeaLevel * 0.001;

  // Rows are moved in blocks of ten, five pairs. stepsFor[n] holds the steps of
  // a block whose first n rows lie on the north pole's side.
  constexpr int kBlock = 10;
  constexpr int kPairs = kBlock / 2;
  static_assert(kRows % kBlock == 0, "a column is a whole number of blocks");
  Pair stepsFor[kBlock + 1][kPairs];

  // Running maxima of the radii written, one per pair of a block. A single
  // running maximum would be a chain of dependent steps that the compiler may
  // not split by itself for doubles (without -ffast-math); the order of the
  // comparisons does not change a maximum.
  Pair highest[kPairs];
  for (Pair& pair : highest) pair = Pair{m_dSeaLevel, m_dSeaLevel};

  for (int pass = 0; pass < count; ++pass) {
    const double nx = crt::rand() * kRandScale - 0.5;
    const double ny = crt::rand() * kRandScale - 0.5;
    const double nz = crt::rand() * kRandScale - 0.5;

    const bool northGrows = ny >= 0.0;
    const double northStep = northGrows ? step : -step;  // r - step == r + -step exactly
    const double southStep = -northStep;
    for (int n = 0; n <= kBlock; ++n) {
      for (int k = 0; k < kPairs; ++k) {
        stepsFor[n][k] = Pair{2 * k < n ? northStep : southStep, 2 * k + 1 < n ? northStep : southStep};
      }
    }

    int split = 1;  // rows [0, split) lie on the north pole's side
    for (int i = 0; i < kColumns; ++i) {
      const double cosPhi = angles.cosine[i];
      const double sinPhi = angles.sine[i];
      const auto grows = [&](int j) {
        return cosTheta[j] * ny + cosPhi * sinTheta[j] * nx + sinPhi * sinTheta[j] * nz >= 0.0;
      };
      while (split < kRows && grows(split) == northGrows) ++split;
      while (split > 1 && grows(split - 1) != northGrows) --split;

      double* radius = m_dRadius[i];
      for (int j = 0; j < kRows; j += kBlock) {
        const Pair* steps = stepsFor[std::clamp(split - j, 0, kBlock)];
#pragma GCC unroll 5
        for (int k = 0; k < kPairs; ++k) {
          const Pair moved = LoadPair(radius + j + 2 * k) + steps[k];
          StorePair(radius + j + 2 * k, moved);
          highest[k] = Max(highest[k], moved);
        }
      }
    }
  }

  for (const Pair& pair : highest) {
    m_dHighest = std::max({m_dHighest, pair[0], pair[1]});
  }
}

void CGlobe::Draw() {
  const AngleTable& angles = Angles();
  const double seaLevel = m_dSeaLevel;
  const double highest = m_dHighest;

  // Sample radius r placed at theta = thetaIndex * step, phi = phiIndex * step.
  const auto emit = [&](double r, int thetaIndex, int phiIndex) {
    if (r > seaLevel) {
      const double t = (r - seaLevel) / (highest - seaLevel);
      glColor3d(0.455 * t, 0.39 * t + (1 - t), 0.196 * t);
    } else {
      glColor3d(0.0, 0.0, 0.9);
      r = seaLevel;  // sea lies on the sea-level sphere
    }
    const double sinTheta = angles.sine[thetaIndex];
    glVertex3d(r * (sinTheta * angles.cosine[phiIndex]), r * angles.cosine[thetaIndex],
               r * (sinTheta * angles.sine[phiIndex]));
  };

  // Each column pass zig-zags from the north pole to the south pole between
  // column i (A) and column i + 1 (B). A at j = 250 sits at the south pole but
  // takes its radius from the north-pole sample (i, 0); the last pass reads
  // column 0 for B, placed at phi = 2pi, which closes the seam.
  glBegin(GL_TRIANGLE_STRIP);
  emit(m_dRadius[0][0], 0, 0);
  for (int i = 0; i < kColumns; ++i) {
    const double* a = m_dRadius[i];
    const double* b = m_dRadius[(i + 1) % kColumns];
    for (int j = 1; j <= kRows; ++j) {
      emit(a[j % kRows], j, i);
      emit(b[j - 1], j - 1, i + 1);
    }
  }
  glEnd();
}
