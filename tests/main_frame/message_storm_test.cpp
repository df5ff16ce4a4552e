// A storm of random messages of every kind the frame handles: nothing
// crashes, only arrow keys move the view, and the projection stays finite.
#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <random>

#include "frame_fixture.h"

namespace {

using MessageStormTest = FrameTest;

TEST_F(MessageStormTest, HundredThousandRandomMessages) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  HWND hwnd = frame->m_hWnd;
  std::mt19937 random(20261222);
  auto any = [&random] { return static_cast<std::uint32_t>(random()); };
  const UINT kinds[] = {WM_KEYDOWN,        WM_SIZE,        WM_SETFOCUS, WM_QUERYNEWPALETTE,
                        WM_PALETTECHANGED, WM_ACTIVATEAPP, WM_PAINT};
  // Sizes at the edges first, then random ones.
  const LPARAM edgeSizes[] = {MAKELPARAM(0, 0),         MAKELPARAM(1, 65535), MAKELPARAM(65535, 1),
                              MAKELPARAM(65535, 65535), MAKELPARAM(0, 480),   MAKELPARAM(640, 0)};

  float expectedX = 0.0f, expectedZ = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const UINT kind = kinds[any() % std::size(kinds)];
    WPARAM wParam = any();
    LPARAM lParam = static_cast<LPARAM>(static_cast<std::int32_t>(any()));
    switch (kind) {
      case WM_KEYDOWN:
        // Mostly the keys that matter, sometimes any code at all.
        wParam = any() % 4 ? 33 + any() % 10 : any();
        if (wParam == VK_LEFT) expectedX -= 1.0f;
        if (wParam == VK_RIGHT) expectedX += 1.0f;
        if (wParam == VK_UP) expectedZ -= 1.0f;
        if (wParam == VK_DOWN) expectedZ += 1.0f;
        break;
      case WM_SIZE:
        if (i < 600) lParam = edgeSizes[i % std::size(edgeSizes)];
        break;
      case WM_SETFOCUS:
      case WM_PALETTECHANGED:
        // A window handle, none, or garbage that names no window.
        wParam = any() % 3 == 0 ? reinterpret_cast<WPARAM>(hwnd) : any() % 2 ? 0 : wParam;
        break;
      default:
        break;
    }
    SendMessageA(hwnd, kind, wParam, lParam);
    ASSERT_EQ(frame->m_fOffsetX, expectedX) << i;
    ASSERT_EQ(frame->m_fOffsetZ, expectedZ) << i;
    if (kind == WM_SIZE) {
      double m[16];
      glGetDoublev(GL_PROJECTION_MATRIX, m);
      for (double v : m) ASSERT_TRUE(std::isfinite(v)) << i;
    }
  }
  // The largest sizes a caller can pass straight to the projection.
  for (auto [w, h] : {std::pair{INT_MAX, INT_MAX}, {INT_MAX, 1}, {1, INT_MAX}, {0, 0}, {-5, 10}}) {
    frame->ResizeView(w, h);
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    for (double v : m) EXPECT_TRUE(std::isfinite(v)) << w << "x" << h;
  }
  // Still draws after all that. (A negative width was refused by GL as it
  // should be; clear that error first.)
  while (glGetError() != GL_NO_ERROR) {
  }
  frame->m_bActive = TRUE;
  frame->ResizeView(640, 480);
  frame->RenderFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  frame->DestroyWindow();
  EXPECT_EQ(CountingFrame::deletions, 1);
}

}  // namespace
