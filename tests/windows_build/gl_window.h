// A real Win32 window with an OpenGL context current on it, as a test's
// fixture: a pop-up of the given size at the origin, a double-buffered RGBA
// format with a 16-bit depth buffer, and a projection of one unit a pixel
// with the origin at the lower-left corner.
#pragma once

#include <windows.h>

class GlWindow {
 public:
  GlWindow(int width, int height);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // The window, its device context and its context exist and are current.
  bool Ready() const { return context_ != nullptr; }
  HWND Window() const { return window_; }
  HDC Dc() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
};
