// The browser's side of web_gl::Context: WebGL and the toolchain's GL
// emulation, reached through library_web_gl.js.
#pragma once

#include "web_gl/context.h"

namespace web_gl {

class WebBackend final : public Backend {
 public:
  void RecordError(GLenum error) override;
  Transform CurrentTransform() override;
  BitmapUnpack CurrentUnpack() override;
  void CurrentColorChanged(const Color& color) override;
  void DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count) override;
  void DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double z,
                  const Color& color) override;
  void ReleaseBitmap(std::uint32_t handle) override;
};

}  // namespace web_gl
