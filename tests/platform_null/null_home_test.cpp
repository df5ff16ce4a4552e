// The null home itself: windows are their records, nothing arrives that the
// test did not post, time stands still until the test sets it, and a GL
// context is a real Mesa one, drawing into a buffer of its window's size.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win32.h"
#include "pixel_format_request.h"
#include "platform_testing/testing.h"

namespace {

namespace pt = platform::testing;

// Each test gets a freshly reset layer with its one window class registered again, and the windows
// it makes are left for the reset in TearDown.
class NullHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting here as well as in TearDown keeps a test independent of whatever ran before it.
    // The class is registered afterwards because Window() creates by that name.
    pt::Reset();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "NullHomeTest";
    RegisterClassA(&windowClass);
  }
  void TearDown() override { pt::Reset(); }

  static HWND Window(int x, int y, int cx, int cy) {
    return CreateWindowExA(0, "NullHomeTest", "null", WS_OVERLAPPEDWINDOW, x, y, cx, cy, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }

  // A current context on a new window of that size, cleared to `red`.
  static HGLRC ClearedContext(int cx, int cy, float red, HDC* dc) {
    HWND hwnd = Window(0, 0, cx, cy);
    *dc = GetDC(hwnd);
    // The order is fixed: a device context needs its pixel format before wglCreateContext accepts
    // it, and the context must be current before the clear can reach the window's buffer. The new
    // context stays current on return.
    PIXELFORMATDESCRIPTOR request = PixelFormatRequest();
    EXPECT_TRUE(SetPixelFormat(*dc, ChoosePixelFormat(*dc, &request), &request));
    HGLRC context = wglCreateContext(*dc);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(*dc, context));
    glClearColor(red, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return context;
  }

  // Reads from whichever context is current, with y counted from the bottom as GL does. A clear to
  // red 1.0 reads back as 255.
  static std::uint8_t RedAt(int x, int y) {
    std::uint8_t pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
  }
};

TEST_F(NullHome, AWindowIsItsRecordWithNoFrame) {
  HWND placed = Window(10, 20, 300, 200);
  RECT outer{}, client{};
  ASSERT_TRUE(GetWindowRect(placed, &outer));
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.top, 20);
  // Right and bottom are position plus size, 10 + 300 and 20 + 200. The client area is the full
  // 300 by 200 too, although WS_OVERLAPPEDWINDOW would normally take a border and caption out of
  // it.
  EXPECT_EQ(outer.right, 310);
  EXPECT_EQ(outer.bottom, 220);
  ASSERT_TRUE(GetClientRect(placed, &client));
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);

  // With defaults for position and size the window lands at the left edge and measures 640 by 480.
  HWND unplaced = Window(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  ASSERT_TRUE(GetWindowRect(unplaced, &outer));
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.right, 640);
  EXPECT_EQ(outer.bottom, 480);
}

TEST_F(NullHome, OnlyWhatTheTestPostsArrives) {
  HWND hwnd = Window(0, 0, 100, 100);
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "no window system has anything to say";
  ShowWindow(hwnd, SW_SHOW);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  // Removing WM_PAINT from the queue does not mark the window as painted. Without this call the
  // final peek would find another WM_PAINT instead of nothing.
  ValidateRect(hwnd, nullptr);
  ASSERT_TRUE(PostMessageA(hwnd, WM_KEYDOWN, VK_LEFT, 1));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(NullHome, TimeStandsStillUntilTheTestSetsIt) {
  LARGE_INTEGER frequency{}, first{}, second{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // One tick is a nanosecond.
  EXPECT_EQ(frequency.QuadPart, 1000000000);
  QueryPerformanceCounter(&first);
  QueryPerformanceCounter(&second);
  EXPECT_EQ(first.QuadPart, second.QuadPart);
  EXPECT_EQ(timeGetTime(), timeGetTime());
  // From here the counter's reading comes from the callback, hence 42 below.
  pt::SetPerformanceCounter(true, 900, [] { return std::int64_t{42}; });
  QueryPerformanceCounter(&first);
  EXPECT_EQ(first.QuadPart, 42);
}

TEST_F(NullHome, TheDisplayIsOneModeUntilTheTestOffersOthers) {
  DEVMODEA mode{};
  // The structure's size has to be filled in before the call, as the API requires.
  mode.dmSize = sizeof mode;
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(mode.dmPelsWidth, 1024u);
  EXPECT_EQ(mode.dmPelsHeight, 768u);
  EXPECT_EQ(mode.dmBitsPerPel, 32u);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

// Each window draws into a buffer of its own size, and each context is a
// real Mesa one that GL's calls reach: a context that is not really current
// reads back no clear colour.
TEST_F(NullHome, EachContextIsMesasAndDrawsIntoItsWindowsBuffer) {
  HDC small = nullptr, large = nullptr;
  HGLRC smallContext = ClearedContext(64, 48, 1.0f, &small);
  // This leaves the large context current, so the checks up to the switch back concern the 320 by
  // 240 buffer.
  HGLRC largeContext = ClearedContext(320, 240, 0.0f, &large);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(renderer, nullptr);
  EXPECT_NE(std::string(renderer).find("llvmpipe"), std::string::npos) << renderer;
  GLint viewport[4] = {};
  // GL sets a context's viewport to the drawable's size when it is first made current, so the
  // viewport shows how big the buffer is.
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 320);
  EXPECT_EQ(viewport[3], 240);
  // The point (300, 200) lies outside a 64 by 48 buffer, so it can only be read from the large
  // one.
  EXPECT_EQ(RedAt(300, 200), 0);
  EXPECT_EQ(pt::GrantedPixelFormat(large).cDepthBits, 16);

  ASSERT_TRUE(wglMakeCurrent(small, smallContext));
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 64);
  // Still 255 after the large window was cleared to red 0, so the two windows do not share a
  // buffer.
  EXPECT_EQ(RedAt(10, 10), 255);
  EXPECT_TRUE(SwapBuffers(small));
  EXPECT_EQ(RedAt(10, 10), 255) << "presenting keeps the picture";
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_TRUE(wglDeleteContext(smallContext));
  EXPECT_TRUE(wglDeleteContext(largeContext));
}

}  // namespace
