#include "web_backend.h"

#include <cstdint>

// Defined in library_web_gl.js.
extern "C" {
void web_gl_record_error(GLenum error);
int web_gl_read_transform(float* modelview, float* projection, int* viewport, float* depthRange);
int web_gl_unpack_alignment();
void web_gl_set_current_color(float r, float g, float b, float a);
void web_gl_draw_vertices(GLenum mode, const void* vertices, int count);
std::uint32_t web_gl_upload_bitmap(const void* pixels, int width, int height);
void web_gl_draw_bitmap(std::uint32_t handle, int x, int y, int width, int height, double z, float r, float g,
                        float b, float a);
void web_gl_release_bitmap(std::uint32_t handle);
}

namespace web_gl {

void WebBackend::RecordError(GLenum error) {
  web_gl_record_error(error);
}

Transform WebBackend::CurrentTransform() {
  Transform transform{};
  float depthRange[2] = {0.0f, 1.0f};
  if (web_gl_read_transform(transform.modelview, transform.projection, transform.viewport, depthRange) == 0) {
    // No context: nothing can be drawn, and no point lies in the view volume.
    transform = Transform{};
    return transform;
  }
  transform.depthNear = depthRange[0];
  transform.depthFar = depthRange[1];
  return transform;
}

BitmapUnpack WebBackend::CurrentUnpack() {
  BitmapUnpack unpack;
  unpack.alignment = web_gl_unpack_alignment();
  return unpack;
}

void WebBackend::CurrentColorChanged(const Color& color) {
  web_gl_set_current_color(color.r, color.g, color.b, color.a);
}

void WebBackend::DrawVertices(GLenum mode, const Vertex* vertices, std::size_t count) {
  web_gl_draw_vertices(mode, vertices, static_cast<int>(count));
}

void WebBackend::DrawBitmap(const BitmapImage& image, std::uint32_t& handle, int x, int y, double z,
                            const Color& color) {
  if (handle == 0) handle = web_gl_upload_bitmap(image.pixels.data(), image.width, image.height);
  if (handle == 0) return;  // no context
  web_gl_draw_bitmap(handle, x, y, image.width, image.height, z, color.r, color.g, color.b, color.a);
}

void WebBackend::ReleaseBitmap(std::uint32_t handle) {
  web_gl_release_bitmap(handle);
}

}  // namespace web_gl
