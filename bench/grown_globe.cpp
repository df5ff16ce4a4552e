/*
 * Grows one repeatable globe, captures its strip on first use, and replays strips through
 * immediate-mode GL.
 */
#include "grown_globe.h"

#include <GL/gl.h>

#include <memory>

#include "platform/crt.h"

CGlobe& GrownGlobe() {
  static const std::unique_ptr<CGlobe> globe = [] {
    auto grown = std::make_unique<CGlobe>();
    // Must follow the construction: CGlobe's constructor seeds the generator from the clock, which
    // would make each run's globe different.
    crt::srand(20240601);
    for (int pass = 0; pass < 300; ++pass) grown->ApplyFaults(1);
    return grown;
  }();
  return *globe;
}

const std::vector<literal::Vertex>& GrownStrip() {
  static const std::vector<literal::Vertex> strip = literal::Strip(GrownGlobe());
  return strip;
}

void Replay(const std::vector<literal::Vertex>& strip) {
  glBegin(GL_TRIANGLE_STRIP);
  for (const literal::Vertex& v : strip) {
    glColor3d(v.color[0], v.color[1], v.color[2]);
    glVertex3d(v.position[0], v.position[1], v.position[2]);
  }
  glEnd();
}
