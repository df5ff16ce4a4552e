/*
 * Takes a point from object to eye to clip coordinates, tests it against the view volume, then
 * maps it to window coordinates.
 */
#include "platform_web_gl_logic/raster.h"

namespace web_gl {

namespace {

// out = m * v for a column-major 4 x 4 matrix.
void Transform4(const float* m, const double* v, double* out) {
  // `out` must not overlap `v`, since later rows still read all of `v`.
  for (int row = 0; row < 4; ++row) {
    out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  }
}

}  // namespace

RasterPosition ComputeRasterPosition(const Transform& transform, double x, double y, double z, double w,
                                     const Color& current) {
  const double object[4] = {x, y, z, w};
  double eye[4];
  double clip[4];
  Transform4(transform.modelview, object, eye);
  Transform4(transform.projection, eye, clip);

  RasterPosition raster;
  raster.color = current;
  const double cw = clip[3];
  // Requiring cw > 0 also guards the divisions below, and a NaN fails these comparisons, so it
  // gives an invalid position.
  raster.valid = cw > 0.0 && -cw <= clip[0] && clip[0] <= cw && -cw <= clip[1] && clip[1] <= cw &&
                 -cw <= clip[2] && clip[2] <= cw;
  if (!raster.valid) return raster;

  const double ndcX = clip[0] / cw;
  const double ndcY = clip[1] / cw;
  const double ndcZ = clip[2] / cw;
  const int* vp = transform.viewport;
  // With a viewport x of 0 and width of 640, ndcX = 0 lands at 320.
  raster.x = vp[0] + (ndcX + 1.0) * vp[2] / 2.0;
  raster.y = vp[1] + (ndcY + 1.0) * vp[3] / 2.0;
  // Maps -1 to depthNear and 1 to depthFar.
  raster.z = (ndcZ * (static_cast<double>(transform.depthFar) - transform.depthNear) + transform.depthNear +
              transform.depthFar) /
             2.0;
  return raster;
}

}  // namespace web_gl
