// Where the program's picture must put things in a client area of a given
// size: 45 degrees of vertical field over its height, the globe's centre 100
// units in front of the eye plus the offsets the keys set, the overlay line
// at its raster position.
#pragma once

#include <string>

#include "image.h"
#include "picture.h"

namespace e2e {

struct Span {
  double centre, width;  // along the middle row, in pixels
};

struct Point {
  double x, y;
};

class View {
 public:
  View(int width, int height) : width_(width), height_(height) {}

  // Pixels per unit at the eye's unit distance.
  double FocalPixels() const;
  // Where the silhouette of a sphere of `radius` at (x, 0, -(100 - z)) lies
  // along the middle row. Off the axis the silhouette reaches further on the
  // far side, so its middle moves a little more than the sphere's centre
  // (5.8 px a unit at 480 rows): about 6.0 px a unit at 5 units.
  Span Silhouette(double x, double z, double radius) const;
  // The sea-level sphere's (radius 20, centred): relief only adds to it.
  double SeaLevelWidth() const { return Silhouette(0, 0, 20).width; }
  // The radius of a centred sphere whose disc is `width` pixels across.
  double RadiusForWidth(double width) const;
  // Where the overlay's raster position (-0.45, 0.32) one unit in front of
  // the eye lands, from the upper-left corner.
  Point OverlayOrigin() const;

 private:
  int width_, height_;
};

// Runs of at least `wide` columns without text between the first and the
// last text column of `region`: the gaps between the overlay's words.
int WordGaps(const Image& image, const Rect& region, int wide);

std::string Describe(const Rect& r);
std::string Describe(const Disc& d);

}  // namespace e2e
