#include "pixel_kinds.h"

#include <cmath>

#include "pixel_kinds_bounds.h"

namespace pixel_kinds {

namespace {

bool Within(const int p[3], const int low[3], const int high[3]) {
  for (int i = 0; i < 3; ++i) {
    if (p[i] < low[i] || p[i] > high[i]) return false;
  }
  return true;
}

// Land colours lie on the line from the coast's colour to the peak's;
// shading between two land vertices stays on it, a blend with sea does not.
bool OnLandLine(const int p[3]) {
  double along = 0, length = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = kLandPeak[i] - kLandCoast[i];
    along += (p[i] - kLandCoast[i]) * d;
    length += d * d;
  }
  const double t = along / length;
  if (t < -kLandPastEnds || t > 1 + kLandPastEnds) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - (kLandCoast[i] + t * (kLandPeak[i] - kLandCoast[i]))) > kLandOffLine) return false;
  }
  return true;
}

}  // namespace

Kind Classify(int r, int g, int b) {
  static constexpr int kBlack[3] = {0, 0, 0};
  static constexpr int kWhite[3] = {255, 255, 255};
  const int p[3] = {r, g, b};
  if (Within(p, kBlack, kBackgroundMax)) return Kind::kBackground;
  if (Within(p, kTextMin, kWhite)) return Kind::kText;
  if (Within(p, kSeaMin, kSeaMax)) return Kind::kSea;
  if (OnLandLine(p)) return Kind::kLand;
  return Kind::kOther;
}

}  // namespace pixel_kinds
