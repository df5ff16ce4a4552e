// The drawing side of web_gl::Context as a test sees it: what would have been
// drawn, the errors raised, and a transform the test chooses.
#pragma once

#include <cstdint>
#include <vector>

#include "web_gl/context.h"

struct DrawnBitmap {
  int x, y;
  int width, height;
  double z;
  web_gl::Color color;
  std::uint32_t handle;
};

class RecordingBackend : public web_gl::Backend {
 public:
  RecordingBackend() {
    for (int k = 0; k < 16; ++k) {
      transform.modelview[k] = k % 5 == 0 ? 1.0f : 0.0f;
      transform.projection[k] = k % 5 == 0 ? 1.0f : 0.0f;
    }
    transform.viewport[0] = 0;
    transform.viewport[1] = 0;
    transform.viewport[2] = 640;
    transform.viewport[3] = 480;
  }

  void RecordError(GLenum error) override { errors.push_back(error); }
  web_gl::Transform CurrentTransform() override { return transform; }
  web_gl::BitmapUnpack CurrentUnpack() override { return unpack; }
  void CurrentColorChanged(const web_gl::Color& color) override { syncedColors.push_back(color); }
  void DrawVertices(GLenum mode, const web_gl::Vertex* vertices, std::size_t count) override {
    vertexDraws.push_back({mode, std::vector<web_gl::Vertex>(vertices, vertices + count)});
  }
  void DrawBitmap(const web_gl::BitmapImage& image, std::uint32_t& handle, int x, int y, double z,
                  const web_gl::Color& color) override {
    if (handle == 0) {
      handle = nextHandle++;
      live.push_back(handle);
    }
    bitmaps.push_back({x, y, image.width, image.height, z, color, handle});
  }
  void ReleaseBitmap(std::uint32_t handle) override {
    released.push_back(handle);
    for (auto it = live.begin(); it != live.end(); ++it) {
      if (*it == handle) {
        live.erase(it);
        break;
      }
    }
  }

  struct VertexDraw {
    GLenum mode;
    std::vector<web_gl::Vertex> vertices;
  };

  web_gl::Transform transform;
  web_gl::BitmapUnpack unpack;
  std::vector<GLenum> errors;
  std::vector<web_gl::Color> syncedColors;
  std::vector<VertexDraw> vertexDraws;
  std::vector<DrawnBitmap> bitmaps;
  std::vector<std::uint32_t> live;  // uploads not yet released
  std::vector<std::uint32_t> released;
  std::uint32_t nextHandle = 1;
};
