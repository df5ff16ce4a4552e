/*
 * Works out every direction from Angle, both for shaping terrain and for placing vertices. A
 * Normal from NextNormal feeds ApplyFault, which shifts the radius grid and tracks its peak; Strip
 * reads a globe's grid, sea level and peak and turns each sample into a coloured Vertex through
 * PlaceSample. Results are compared exactly, so even regrouping a sum or product can change them.
 */
#include "literal_globe.h"

#include <cmath>

#include "globe/Globe.h"
#include "platform/crt.h"

namespace literal {

double Angle(int index) {
  return index * 0.002 * 6.283185307179586;
}

Normal NextNormal() {
  Normal n;
  n.x = crt::rand() * (1 / 32767.0) - 0.5;
  n.y = crt::rand() * (1 / 32767.0) - 0.5;
  n.z = crt::rand() * (1 / 32767.0) - 0.5;
  return n;
}

void ApplyFault(double (*radius)[250], double seaLevel, const Normal& n, double& highest) {
  const double step = seaLevel * 0.001;
  for (int i = 0; i < 500; ++i) {
    for (int j = 0; j < 250; ++j) {
      const double theta = Angle(j);
      const double phi = Angle(i);
      const double s = std::cos(theta) * n.y + std::cos(phi) * std::sin(theta) * n.x +
                       std::sin(phi) * std::sin(theta) * n.z;
      if (s >= 0) {
        radius[i][j] += step;
      } else {
        radius[i][j] -= step;
      }
      // The peak only rises: a later fault may lower the sample that set it.
      if (radius[i][j] > highest) highest = radius[i][j];
    }
  }
}

Vertex PlaceSample(double r, double seaLevel, double highest, int thetaIndex, int phiIndex) {
  const double theta = Angle(thetaIndex);
  const double phi = Angle(phiIndex);
  const double d[3] = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  Vertex v;
  double length;
  if (r > seaLevel) {
    // Above the sea highest must be at least r, so the divisor is positive and t lies in (0, 1].
    const double t = (r - seaLevel) / (highest - seaLevel);
    v.color[0] = 0.455 * t;
    v.color[1] = 0.39 * t + (1 - t);
    v.color[2] = 0.196 * t;
    length = r;
  } else {
    v.color[0] = 0.0;
    v.color[1] = 0.0;
    v.color[2] = 0.9;
    length = seaLevel;
  }
  for (int k = 0; k < 3; ++k) v.position[k] = length * d[k];
  return v;
}

std::vector<Vertex> Strip(const CGlobe& g) {
  std::vector<Vertex> strip;
  strip.reserve(250001);
  const auto place = [&](int i, int j, int thetaIndex, int phiIndex) {
    strip.push_back(PlaceSample(g.m_dRadius[i][j], g.m_dSeaLevel, g.m_dHighest, thetaIndex, phiIndex));
  };
  place(0, 0, 0, 0);
  for (int i = 0; i < 500; ++i) {
    for (int j = 1; j <= 250; ++j) {
      // Column 250 and row 500 reuse stored sample 0, but their angle indices stay unwrapped:
      // Angle(250) is pi, the far pole, not 0.
      place(i, j % 250, j, i);
      place((i + 1) % 500, j - 1, j - 1, i + 1);
    }
  }
  return strip;
}

}  // namespace literal
