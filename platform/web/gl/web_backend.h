// The browser's side of web_gl::Context: WebGL, reached through
// library_web_gl.js.
#pragma once

#include "platform_web_gl_logic/context.h"

namespace web_gl {

class WebBackend final : public Backend {
 public:
  // The canvas's context and the programs drawn with; its drawing buffer's
  // size. False when there is none (the console says why).
  bool CreateContext(int depthBits, int stencilBits, int& width, int& height);
  int DepthBits();
  bool ContextLost();

  GLenum TakeError() override;
  void SetCapability(GLenum capability, bool enabled) override;
  void SetDepthFunc(GLenum func) override;
  void SetClearColor(const Color& color) override;
  void SetClearDepth(double depth) override;
  void Clear(GLbitfield mask) override;
  void SetViewport(const Viewport& viewport) override;
  void SetDepthRange(double zNear, double zFar) override;
  void SetHint(GLenum target, GLenum mode) override;
  void DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count, const Matrix& modelview,
                    const Matrix& projection) override;
  void DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double depth, const Color& color,
                  const Viewport& viewport, bool culling) override;
  void ReleaseBitmap(std::uint32_t handle) override;
};

}  // namespace web_gl
