// The globe's formulas evaluated the plain way, with sin and cos for every
// sample and every vertex. CGlobe must reproduce these bit for bit.
#pragma once

#include <vector>

class CGlobe;

namespace literal {

// index * 0.002 * 2pi, the angle of row or column `index`.
double Angle(int index);

struct Normal {
  double x, y, z;
};

// Three crt::rand() draws, mapped in the order nx, ny, nz.
Normal NextNormal();

// One fault plane over a 500 x 250 grid; raises `highest` to every radius written.
void ApplyFault(double (*radius)[250], double seaLevel, const Normal& normal, double& highest);

struct Vertex {
  double color[3];
  double position[3];
};

// Sample radius r placed at theta = Angle(thetaIndex), phi = Angle(phiIndex).
Vertex PlaceSample(double r, double seaLevel, double highest, int thetaIndex, int phiIndex);

// The whole strip of CGlobe::Draw, vertex by vertex.
std::vector<Vertex> Strip(const CGlobe& globe);

// Index in the strip of the A vertex of step (i, j), j = 1..250; B follows it.
constexpr int AIndex(int i, int j) {
  return 1 + 2 * (i * 250 + (j - 1));
}
constexpr int BIndex(int i, int j) {
  return AIndex(i, j) + 1;
}

}  // namespace literal
