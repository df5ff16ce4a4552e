/*
 * Predicts by perspective projection where things land in the picture, and separately measures
 * text gaps in a real image. Silhouette and RadiusForWidth scale through FocalPixels, which
 * depends on the height alone, so a wider client area moves a silhouette's centre but leaves its
 * size.
 */
#include "view.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace e2e {

namespace {
constexpr double kHalfFieldOfView = 22.5 * M_PI / 180.0;
constexpr double kDistance = 100.0;
}  // namespace

double View::FocalPixels() const {
  return height_ / 2.0 / std::tan(kHalfFieldOfView);
}

Span View::Silhouette(double x, double z, double radius) const {
  const double depth = kDistance - z;
  const double centre = std::atan2(x, depth);
  // The edge rays touch the sphere, hence asin; an eye inside the sphere gives NaN. Radius 20 at
  // depth 100 over 480 rows spans about 236.5 px.
  const double half = std::asin(radius / std::hypot(x, depth));
  const double left = FocalPixels() * std::tan(centre - half);
  const double right = FocalPixels() * std::tan(centre + half);
  return {width_ / 2.0 + (left + right) / 2, right - left};
}

double View::RadiusForWidth(double width) const {
  // Inverts Silhouette for x = z = 0.
  return kDistance * std::sin(std::atan(width / 2 / FocalPixels()));
}

Point View::OverlayOrigin() const {
  const double f = 1 / std::tan(kHalfFieldOfView);
  // Without the cast, 640 / 480 would truncate to 1.
  const double aspect = static_cast<double>(width_) / height_;
  return {(1 - 0.45 * f / aspect) / 2 * width_, (1 - 0.32 * f) / 2 * height_};
}

int WordGaps(const Image& image, const Rect& region, int wide) {
  std::vector<bool> text(region.Width(), false);
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (Classify(image.At(x, y)) == PixelKind::kText) text[x - region.left] = true;
    }
  }
  int gaps = 0, run = 0;
  bool started = false;
  for (bool column : text) {
    if (column) {
      // Leading blanks don't count because started is still false, trailing ones because no text
      // column follows.
      gaps += started && run >= wide;
      started = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << r.Width() << "x" << r.Height() << " centred at (" << r.CentreX() << ", " << r.CentreY() << ")";
  return out.str();
}

std::string Describe(const Disc& d) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << "fitted " << d.Width() << " px across, centre (" << d.centre_x << ", " << d.centre_y
      << "); bounds " << Describe(d.bounds);
  return out.str();
}

}  // namespace e2e
