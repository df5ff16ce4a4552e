/*
 * Sorts pixels into kinds by colour and derives counts, bounding boxes and a fitted circle from
 * them. Count and Bounds scan a region clipped to the picture; FindDisc is Bounds for the globe's
 * kinds, and FitDisc measures chords inside the box FindDisc returns.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace e2e {

PixelKind Classify(const Rgb& p) {
  return pixel_kinds::Classify(p.r, p.g, p.b);
}

namespace {

// Image::At checks no bounds, so scans must stay within the rectangle returned here.
Rect Clip(const Image& image, const Rect& region) {
  return {std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, image.width),
          std::min(region.bottom, image.height)};
}

}  // namespace

Census Count(const Image& image, const Rect& region) {
  Census census;
  const Rect r = Clip(image, region);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      switch (Classify(image.At(x, y))) {
        case PixelKind::kBackground:
          ++census.background;
          break;
        case PixelKind::kSea:
          ++census.sea;
          break;
        case PixelKind::kLand:
          ++census.land;
          break;
        case PixelKind::kText:
          ++census.text;
          break;
        case PixelKind::kOther:
          ++census.other;
          break;
      }
    }
  }
  return census;
}

namespace {

template <class Match>
std::optional<Rect> Bounds(const Image& image, const Rect& region, Match match) {
  const Rect r = Clip(image, region);
  // Starts inside out so that the first match sets all four edges: in columns 0 to 10, left starts
  // at 10 and right at 0, and a match at x = 3 makes them 3 and 4. With no match in a region that
  // overlaps the picture, right stays at or below left.
  Rect bounds{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!match(Classify(image.At(x, y)))) continue;
      bounds.left = std::min(bounds.left, x);
      bounds.top = std::min(bounds.top, y);
      bounds.right = std::max(bounds.right, x + 1);
      bounds.bottom = std::max(bounds.bottom, y + 1);
    }
  }
  if (bounds.right <= bounds.left) return std::nullopt;
  return bounds;
}

}  // namespace

std::optional<Rect> BoundsOf(const Image& image, PixelKind kind, const Rect& region) {
  return Bounds(image, region, [kind](PixelKind k) { return k == kind; });
}

std::optional<Rect> FindDisc(const Image& image, int top) {
  return Bounds(image, Rect{0, top, image.width, image.height}, [](PixelKind k) {
    return k == PixelKind::kSea || k == PixelKind::kLand || k == PixelKind::kOther;
  });
}

namespace {

bool IsGlobe(const Rgb& p) {
  const PixelKind k = Classify(p);
  return k == PixelKind::kSea || k == PixelKind::kLand || k == PixelKind::kOther;
}

// Takes a copy because it sorts. `values` must not be empty; an even count averages the middle
// two, so 1, 2, 4, 10 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

std::optional<Disc> FitDisc(const Image& image, int top) {
  const auto bounds = FindDisc(image, top);
  // A box under 8 pixels either way is too small to fit.
  if (!bounds || bounds->Width() < 8 || bounds->Height() < 8) return std::nullopt;
  Disc disc;
  disc.bounds = *bounds;
  // Chords near the top and bottom are short and steep: leave out 15 % at
  // each end.
  const int row0 = bounds->top + bounds->Height() * 15 / 100;
  // For a box from row 100 to 300, 15 % is 30, leaving rows 130 to 269.
  const int row1 = bounds->bottom - bounds->Height() * 15 / 100;
  const int col0 = bounds->left + bounds->Width() * 15 / 100;
  const int col1 = bounds->right - bounds->Width() * 15 / 100;

  std::vector<double> centres_y;
  for (int x = col0; x < col1; ++x) {
    int first = -1, last = -1;
    for (int y = bounds->top; y < bounds->bottom; ++y) {
      if (!IsGlobe(image.At(x, y))) continue;
      if (first < 0) first = y;
      last = y;
    }
    // The + 1 takes the far edge of the last pixel: 10 to 19 spans 10 to 20, centre 15. Gaps
    // between first and last don't matter.
    if (first >= 0) centres_y.push_back((first + last + 1) / 2.0);
  }
  struct Chord {
    int y;
    double middle, half;
  };
  std::vector<Chord> chords;
  for (int y = row0; y < row1; ++y) {
    int first = -1, last = -1;
    for (int x = bounds->left; x < bounds->right; ++x) {
      if (!IsGlobe(image.At(x, y))) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first >= 0) chords.push_back({y, (first + last + 1) / 2.0, (last + 1 - first) / 2.0});
  }
  if (centres_y.empty() || chords.empty()) return std::nullopt;
  // Needed before the radii, which measure each row's distance from it.
  disc.centre_y = Median(centres_y);
  std::vector<double> middles, radii;
  for (const Chord& c : chords) {
    middles.push_back(c.middle);
    // y + 0.5 is the middle of the row. Half chord and distance are the legs of a right triangle
    // with the radius as hypotenuse: 40 and 30 give 50.
    const double dy = c.y + 0.5 - disc.centre_y;
    radii.push_back(std::sqrt(c.half * c.half + dy * dy));
  }
  disc.centre_x = Median(middles);
  disc.radius = Median(radii);
  return disc;
}

}  // namespace e2e
