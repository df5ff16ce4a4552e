/*
 * Hands GL state changes and draws over to the page's JavaScript functions through a C interface.
 * Arguments are flattened on the way: flags become 0 or 1, colours and viewports separate numbers,
 * matrices and vertices plain pointers. The class holds no fields, so a bitmap's uploaded copy is
 * remembered only by the handle its caller keeps, which DrawBitmap fills and ReleaseBitmap gives
 * up.
 */
#include "web_backend.h"

#include <cstdint>

// Defined in library_web_gl.js. Every one does nothing while there is no
// context or after it was lost.
extern "C" {
int web_gl_create_context(int depth, int stencil, int* width, int* height);
int web_gl_depth_bits();
int web_gl_context_lost();
GLenum web_gl_take_error();
void web_gl_set_capability(GLenum capability, int enabled);
void web_gl_depth_func(GLenum func);
void web_gl_clear_color(float r, float g, float b, float a);
void web_gl_clear_depth(double depth);
void web_gl_clear(GLbitfield mask);
void web_gl_viewport(int x, int y, int width, int height);
void web_gl_depth_range(double zNear, double zFar);
void web_gl_hint(GLenum target, GLenum mode);
void web_gl_draw_vertices(GLenum mode, const void* vertices, int count, const float* modelview,
                          const float* projection);
std::uint32_t web_gl_upload_bitmap(const void* pixels, int width, int height);
void web_gl_draw_bitmap(std::uint32_t handle, int x, int y, int width, int height, double depth, float r, float g,
                        float b, float a, int viewportX, int viewportY, int viewportWidth, int viewportHeight,
                        int culling);
void web_gl_release_bitmap(std::uint32_t handle);
}

namespace web_gl {

bool WebBackend::CreateContext(int depthBits, int stencilBits, int& width, int& height) {
  // Only the presence of the buffers is passed on: 16 and 24 depth bits both become 1, and 0 stays
  // 0. DepthBits is the way to learn the depth size actually in use.
  return web_gl_create_context(depthBits > 0, stencilBits > 0, &width, &height) != 0;
}

int WebBackend::DepthBits() {
  return web_gl_depth_bits();
}

bool WebBackend::ContextLost() {
  return web_gl_context_lost() != 0;
}

GLenum WebBackend::TakeError() {
  return web_gl_take_error();
}

void WebBackend::SetCapability(GLenum capability, bool enabled) {
  web_gl_set_capability(capability, enabled ? 1 : 0);
}

void WebBackend::SetDepthFunc(GLenum func) {
  web_gl_depth_func(func);
}

void WebBackend::SetClearColor(const Color& color) {
  web_gl_clear_color(color.r, color.g, color.b, color.a);
}

void WebBackend::SetClearDepth(double depth) {
  web_gl_clear_depth(depth);
}

void WebBackend::Clear(GLbitfield mask) {
  web_gl_clear(mask);
}

void WebBackend::SetViewport(const Viewport& viewport) {
  web_gl_viewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void WebBackend::SetDepthRange(double zNear, double zFar) {
  web_gl_depth_range(zNear, zFar);
}

void WebBackend::SetHint(GLenum target, GLenum mode) {
  web_gl_hint(target, mode);
}

void WebBackend::DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count, const Matrix& modelview,
                              const Matrix& projection) {
  // The pointer is read with the 16-byte Vertex layout, and both matrices go over as 16
  // consecutive column-major floats.
  web_gl_draw_vertices(mode, vertices, static_cast<int>(count), modelview.data(), projection.data());
}

void WebBackend::DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double depth,
                            const Color& color, const Viewport& viewport, bool culling) {
  // `handle` is the caller's own variable, so the first draw uploads and later ones reuse that
  // copy. Pixels changed after the upload are not sent again while the handle is non-zero.
  if (handle == 0) handle = web_gl_upload_bitmap(image.pixels.data(), image.width, image.height);
  // The handle stays 0, so the next draw tries the upload again.
  if (handle == 0) return;  // no context
  web_gl_draw_bitmap(handle, x, y, image.width, image.height, depth, color.r, color.g, color.b, color.a, viewport.x,
                     viewport.y, viewport.width, viewport.height, culling ? 1 : 0);
}

// The handle comes by value, so the caller's copy keeps its old number. It has to be set to 0
// before that bitmap is drawn again, or DrawBitmap would skip the upload and draw with a released
// handle.
void WebBackend::ReleaseBitmap(std::uint32_t handle) {
  web_gl_release_bitmap(handle);
}

}  // namespace web_gl
