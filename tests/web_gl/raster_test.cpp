// The raster position: transformed, tested against the view volume, placed
// in the viewport.
#include "platform_web_gl_logic/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Checks ComputeRasterPosition, which takes an object-space point through the model-view and
// projection, tests it against the view volume and maps it into the viewport. The helpers build
// the transforms: an identity one, where object coordinates are clip coordinates, and the
// overlay's, made from it with a perspective. The table of cases covers validity and window x and
// y; the single tests after it cover depth and colour. Window coordinates count from the bottom
// left, as GL's do.
web_gl::Transform Identity(int width = 640, int height = 480) {
  web_gl::Transform t{};
  // Elements 0, 5, 10 and 15 are the diagonal, the only multiples of 5 below 16.
  for (int k = 0; k < 16; ++k) t.modelview[k] = t.projection[k] = k % 5 == 0 ? 1.0f : 0.0f;
  t.viewport[2] = width;
  t.viewport[3] = height;
  return t;
}

// gluPerspective's matrix, column-major.
void Perspective(float* m, double fovy, double aspect, double zNear, double zFar) {
  // Half the angle, in radians: 45 degrees gives cot(22.5 degrees), about 2.414.
  const double f = 1.0 / std::tan(fovy * M_PI / 360.0);
  for (int k = 0; k < 16; ++k) m[k] = 0.0f;
  m[0] = static_cast<float>(f / aspect);
  m[5] = static_cast<float>(f);
  m[10] = static_cast<float>((zFar + zNear) / (zNear - zFar));
  // Makes the clip w equal to -z in eye space, so that a point at z = -1 is divided by 1 and one
  // at z = -80 by 80.
  m[11] = -1.0f;
  m[14] = static_cast<float>(2.0 * zFar * zNear / (zNear - zFar));
}

// The overlay's: the program's projection for a client area, and the
// model-view translated to z = -1.
web_gl::Transform Overlay(int width, int height) {
  web_gl::Transform t = Identity(width, height);
  // The cast comes before the division: in integers 640 / 480 would be 1.
  Perspective(t.projection, 45.0, static_cast<double>(width) / height, static_cast<double>(0.1f), 200.0);
  t.modelview[14] = -1.0f;
  return t;
}

const web_gl::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct PlacementCase {
  const char* name;
  web_gl::Transform transform;
  double x, y, z, w;
  bool valid;
  double windowX, windowY;  // checked when valid
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class RasterPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(RasterPlacementTest, IsPlacedOrInvalid) {
  const PlacementCase& c = GetParam();
  const web_gl::RasterPosition raster = web_gl::ComputeRasterPosition(c.transform, c.x, c.y, c.z, c.w, kWhite);
  ASSERT_EQ(raster.valid, c.valid);
  // The coordinates of an invalid position are not looked at; the table holds zeros for them.
  if (!c.valid) return;
  EXPECT_NEAR(raster.x, c.windowX, 0.05);
  EXPECT_NEAR(raster.y, c.windowY, 0.05);
}

// Works on its own copy, so a case can be written as one expression. Offset(Identity(100, 50), 10,
// 20) has its centre at 10 + 50 = 60 and 20 + 25 = 45.
web_gl::Transform Offset(web_gl::Transform t, int x, int y) {
  t.viewport[0] = x;
  t.viewport[1] = y;
  return t;
}

// HomogeneousW divides 1 by 2, and (0.5 + 1) * 320 = 480. OverlayAt640x480 has x = -0.45 * 2.414 /
// 1.333 = -0.815, so (1 - 0.815) * 320 is about 59.3. At 500 x 480 the same x comes to -1.043,
// outside the volume; at 522 it is -0.999, just inside.
INSTANTIATE_TEST_SUITE_P(
    Positions, RasterPlacementTest,
    testing::Values(
        PlacementCase{"CentreOfTheViewport", Identity(), 0, 0, 0, 1, true, 320, 240},
        PlacementCase{"CornersAreInside", Identity(), -1, 1, 1, 1, true, 0, 480},
        PlacementCase{"ViewportOffset", Offset(Identity(100, 50), 10, 20), 0, 0, 0, 1, true, 60, 45},
        PlacementCase{"HomogeneousW", Identity(), 1, 1, 0, 2, true, 480, 360},
        PlacementCase{"RightOfTheVolume", Identity(), 1.01, 0, 0, 1, false, 0, 0},
        PlacementCase{"BelowTheVolume", Identity(), 0, -1.01, 0, 1, false, 0, 0},
        PlacementCase{"BeyondTheFarPlane", Identity(), 0, 0, 1.01, 1, false, 0, 0},
        PlacementCase{"NegativeW", Identity(), 0, 0, 0, -1, false, 0, 0},
        // The overlay line near the upper-left corner of 640 x 480: about
        // (59, 55) from the top-left.
        PlacementCase{"OverlayAt640x480", Overlay(640, 480), -0.45, 0.32, 0, 1, true, 59.3, 425.4},
        // Narrower than about 1.086 times the height: outside, no overlay line.
        PlacementCase{"OverlayInANarrowArea", Overlay(500, 480), -0.45, 0.32, 0, 1, false, 0, 0},
        PlacementCase{"OverlayJustWideEnough", Overlay(522, 480), -0.45, 0.32, 0, 1, true, 0.27, 425.4}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(RasterPosition, DepthFollowsTheDepthRange) {
  web_gl::Transform t = Identity();
  EXPECT_DOUBLE_EQ(web_gl::ComputeRasterPosition(t, 0, 0, -1, 1, kWhite).z, 0.0);
  // By default -1 to 1 maps onto 0 to 1: (0.5 + 1) / 2 = 0.75.
  EXPECT_DOUBLE_EQ(web_gl::ComputeRasterPosition(t, 0, 0, 0.5, 1, kWhite).z, 0.75);
  t.depthNear = 0.5f;
  t.depthFar = 1.0f;
  EXPECT_DOUBLE_EQ(web_gl::ComputeRasterPosition(t, 0, 0, -1, 1, kWhite).z, 0.5);
}

TEST(RasterPosition, TheOverlayLiesInFrontOfTheGlobe) {
  const web_gl::Transform overlay = Overlay(640, 480);
  web_gl::Transform globe = overlay;
  globe.modelview[14] = -100.0f + 20.0f;  // the globe's nearest point
  // About 0.9005 for the text at z = -1 against 0.9993 for the globe at z = -80: a perspective
  // crowds distant depths towards 1.
  const double text = web_gl::ComputeRasterPosition(overlay, -0.45, 0.32, 0, 1, kWhite).z;
  const double nearest = web_gl::ComputeRasterPosition(globe, 0, 0, 0, 1, kWhite).z;
  EXPECT_LT(text, nearest);
}

TEST(RasterPosition, TakesTheCurrentColour) {
  const web_gl::Color colour{0.25f, 0.5f, 0.75f, 1.0f};
  const web_gl::RasterPosition raster = web_gl::ComputeRasterPosition(Identity(), 0, 0, 0, 1, colour);
  // Compared without a tolerance, since these fractions are exact in a float.
  EXPECT_EQ(raster.color.r, 0.25f);
  EXPECT_EQ(raster.color.g, 0.5f);
  EXPECT_EQ(raster.color.b, 0.75f);
}

}  // namespace
