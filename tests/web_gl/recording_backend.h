// The drawing side of web_gl::Context as a test sees it: what would have been
// drawn with which matrices, and every state change handed on, in order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform_web_gl_logic/context.h"

// Notes down what a web_gl::Context asks of its drawing side instead of drawing it. State changes
// and clears become lines of text in one list, in the order they came, while vertex draws and
// bitmaps are copied into lists of their own, so the order between these lists is not kept. Bitmap
// uploads are imitated by handles: the first draw gives one out, later draws reuse it and a
// release takes it off the live list.
struct DrawnBitmap {
  int x, y;
  int width, height;
  double depth;  // normalised, -1 near to 1 far
  web_gl::Color color;
  std::uint32_t handle;
  web_gl::Viewport viewport;  // put back afterwards
  bool culling;
  std::vector<std::uint8_t> pixels;
};

class RecordingBackend : public web_gl::Backend {
 public:
  GLenum TakeError() override {
    // Reading clears the error, as glGetError does; a test plants one by setting drawingError.
    const GLenum error = drawingError;
    drawingError = GL_NO_ERROR;
    return error;
  }
  void SetCapability(GLenum capability, bool enabled) override {
    Log("%s 0x%04X", enabled ? "enable" : "disable", capability);
  }
  void SetDepthFunc(GLenum func) override { Log("depthFunc 0x%04X", func); }
  void SetClearColor(const web_gl::Color& c) override { Log("clearColor %g %g %g %g", c.r, c.g, c.b, c.a); }
  void SetClearDepth(double depth) override { Log("clearDepth %g", depth); }
  void Clear(GLbitfield mask) override { Log("clear 0x%04X", mask); }
  void SetViewport(const web_gl::Viewport& v) override { Log("viewport %d %d %d %d", v.x, v.y, v.width, v.height); }
  void SetDepthRange(double zNear, double zFar) override { Log("depthRange %g %g", zNear, zFar); }
  void SetHint(GLenum target, GLenum mode) override { Log("hint 0x%04X 0x%04X", target, mode); }
  void DrawVertices(GLenum mode, const web_gl::Vertex* vertices, std::size_t count, const web_gl::Matrix& modelview,
                    const web_gl::Matrix& projection) override {
    // Copies the vertices, so the record does not depend on the caller's array after the call.
    vertexDraws.push_back({mode, std::vector<web_gl::Vertex>(vertices, vertices + count), modelview, projection});
  }
  void DrawBitmap(const web_gl::BitmapImage& image, std::uint32_t& handle, int x, int y, double depth,
                  const web_gl::Color& color, const web_gl::Viewport& viewport, bool culling) override {
    // A handle of 0 means not yet uploaded. The new number is written back through the reference,
    // so drawing again with the same variable adds no second upload.
    if (handle == 0) {
      handle = nextHandle++;
      live.push_back(handle);
    }
    bitmaps.push_back({x, y, image.width, image.height, depth, color, handle, viewport, culling, image.pixels});
  }
  void ReleaseBitmap(std::uint32_t handle) override {
    // Noted even if the handle is not live, so a second release shows up as a second entry.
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
    web_gl::Matrix modelview;
    web_gl::Matrix projection;
  };

  GLenum drawingError = GL_NO_ERROR;
  std::vector<std::string> calls;  // state handed on: "enable 0x0B71", "clear 0x4100", ...
  std::vector<VertexDraw> vertexDraws;
  std::vector<DrawnBitmap> bitmaps;
  std::vector<std::uint32_t> live;  // uploads not yet released
  std::vector<std::uint32_t> released;
  // Starts at 1 because 0 stands for no upload.
  std::uint32_t nextHandle = 1;

 private:
  template <typename... Args>
  void Log(const char* format, Args... args) {
    // Text beyond 95 characters is cut off. The arguments go to snprintf as they are, so each must
    // have the type its format names.
    char line[96];
    std::snprintf(line, sizeof line, format, args...);
    calls.emplace_back(line);
  }
};
