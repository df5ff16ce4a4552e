// The raster position: an object-space point taken through the model-view
// and projection matrices, the view volume and the viewport.
#pragma once

#include "platform_web_gl_logic/color.h"

namespace web_gl {

// The transform state in effect when a position is given. Matrices are
// column-major, as GL keeps them.
struct Transform {
  float modelview[16];
  float projection[16];
  int viewport[4];  // x, y, width, height
  float depthNear = 0.0f;
  float depthFar = 1.0f;
};

// The current raster position. An invalid one draws nothing, and bitmaps
// given while it is invalid do not move it.
struct RasterPosition {
  bool valid = true;  // GL's initial raster position is (0, 0, 0), valid
  double x = 0.0;     // window coordinates, pixels
  double y = 0.0;
  double z = 0.0;     // window depth, within the depth range
  Color color;        // the current colour when the position was set
};

// glRasterPos4: valid only when the transformed point lies inside the view
// volume (-w <= x, y, z <= w in clip coordinates, w > 0).
RasterPosition ComputeRasterPosition(const Transform& transform, double x, double y, double z, double w,
                                     const Color& current);

}  // namespace web_gl
