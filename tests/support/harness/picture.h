// Reading the program's picture: which pixels are sea, land, overlay text
// or background, and where the globe's disc lies.
#pragma once

#include <optional>

#include "image.h"
#include "pixel_kinds.h"

namespace e2e {

using PixelKind = pixel_kinds::Kind;

// Sea is pure blue; land runs from bright green at the coast to brown at the
// peaks; the overlay is white on the black background. Blends of sea and
// land along the coasts are kOther. The bounds are every judge's
// (pixel_kinds.h).
PixelKind Classify(const Rgb& pixel);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
  bool operator==(const Rect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

struct Census {
  int background = 0, sea = 0, land = 0, text = 0, other = 0;
  int Total() const { return background + sea + land + text + other; }
};

// Counts the kinds of pixel inside `region` (clipped to the picture).
Census Count(const Image& image, const Rect& region);

// The smallest rectangle holding every pixel of `kind` in `region`.
std::optional<Rect> BoundsOf(const Image& image, PixelKind kind, const Rect& region);

// The globe's disc: the bounds of all pixels that are neither background nor
// text at or below row `top` (the rows above hold the overlay line).
std::optional<Rect> FindDisc(const Image& image, int top);

// A circle fitted to the disc's outline, robust against mountains on the
// limb: the middle of every horizontal chord is the centre (true for the
// slightly oval silhouette of an off-axis sphere too), and each chord with
// its row's height gives a radius; the medians over the middle rows and
// columns are taken, so relief on less than half the outline moves nothing.
struct Disc {
  double centre_x = 0, centre_y = 0, radius = 0;
  Rect bounds;  // of all its pixels, mountains included
  double Width() const { return 2 * radius; }
};

std::optional<Disc> FitDisc(const Image& image, int top);

}  // namespace e2e
