// Windows another program made, and the layer's windows hosted in them:
// WindowFromNativeId, GetDesktopWindow, WS_CHILD, MoveWindow, IsWindow,
// drawing into the parent with OpenGL, and the parent going away. The other
// program is this test's own Xlib connection to the same Xvfb.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32.h"
#include "pixel_format_request.h"
#include "platform_linux_testing/linux_testing.h"

// After gtest: Xlib's macros (None, Bool, ...) would break its headers.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace pt = platform::testing;

struct Received {
  HWND hwnd;
  UINT message;
  int width, height;
};
std::vector<Received> g_received;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE || message == WM_CLOSE) {
    const auto bits = static_cast<std::uintptr_t>(lParam);
    g_received.push_back({hwnd, message, LOWORD(bits), HIWORD(bits)});
  }
  if (message == WM_CLOSE) return 0;  // recorded, not acted on
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class ForeignWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::Reset();
    g_received.clear();
    std::string error;
    ASSERT_TRUE(pt::StartVideo(&error)) << error;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &RecordingProc;
    windowClass.lpszClassName = "ForeignWindowsTest";
    windowClass.style = CS_OWNDC;
    RegisterClassA(&windowClass);
    other_ = XOpenDisplay(nullptr);
    ASSERT_NE(other_, nullptr);
  }
  void TearDown() override {
    pt::Reset();
    if (other_ != nullptr) XCloseDisplay(other_);
  }

  // A mapped window of the other program.
  Window MakeOthersWindow(int width, int height) {
    const Window window = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, width, height, 0, 0,
                                              WhitePixel(other_, DefaultScreen(other_)));
    XMapWindow(other_, window);
    XSync(other_, False);
    return window;
  }

  static HWND MakeChild(HWND parent) {
    return CreateWindowExA(0, "ForeignWindowsTest", "child", WS_CHILD, 10, 20, 50, 60, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }

  static RECT Client(HWND hwnd) {
    RECT rect{-1, -1, -1, -1};
    EXPECT_TRUE(GetClientRect(hwnd, &rect));
    return rect;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  Display* other_ = nullptr;
};

TEST_F(ForeignWindows, AChildFillsItsParentWhateverItAsksAndFollowsItWhenMoved) {
  const Window xid = MakeOthersWindow(300, 200);
  HWND parent = WindowFromNativeId(xid);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(WindowFromNativeId(xid), parent);  // asked again: the same handle
  EXPECT_TRUE(IsWindow(parent));
  EXPECT_EQ(Client(parent).right, 300);
  EXPECT_EQ(Client(parent).bottom, 200);

  HWND child = MakeChild(parent);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(IsChild(parent, child));
  EXPECT_FALSE(IsChild(child, parent));
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].message, WM_SIZE);
  EXPECT_EQ(g_received[0].width, 300);
  EXPECT_EQ(g_received[0].height, 200);
  EXPECT_EQ(Client(child).right, 300);

  // The other program resizes its window: the parent's size is the server's
  // at once, the child hears of it when moved.
  XResizeWindow(other_, xid, 500, 250);
  XSync(other_, False);
  EXPECT_EQ(Client(parent).right, 500);
  EXPECT_EQ(Client(parent).bottom, 250);
  EXPECT_TRUE(MoveWindow(child, 0, 0, 123, 45, FALSE));
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[1].width, 500);
  EXPECT_EQ(g_received[1].height, 250);

  // Hosting changes nothing of the other program's window.
  ShowWindow(child, SW_SHOW);
  EXPECT_TRUE(DestroyWindow(child));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(other_, xid, &attributes));
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(attributes.your_event_mask, 0);
  EXPECT_TRUE(IsWindow(parent));
}

TEST_F(ForeignWindows, TheRootWindowIsTheScreensSize) {
  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_EQ(WindowFromNativeId(DefaultRootWindow(other_)), desktop);  // the root, by its id
  EXPECT_EQ(Client(desktop).right, 640);
  EXPECT_EQ(Client(desktop).bottom, 480);
}

TEST_F(ForeignWindows, WhatTheLayerRefuses) {
  EXPECT_EQ(WindowFromNativeId(0), nullptr);
  EXPECT_EQ(WindowFromNativeId(0x7ffffff0), nullptr);  // no such window
  const int windows = pt::WindowCount();
  EXPECT_EQ(MakeChild(nullptr), nullptr);
  HWND own = CreateWindowExA(0, "ForeignWindowsTest", "own", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(MakeChild(own), nullptr);  // a child only of another program's window
  EXPECT_FALSE(MoveWindow(own, 0, 0, 10, 10, FALSE));
  EXPECT_EQ(pt::WindowCount(), windows + 1);

  HWND parent = WindowFromNativeId(MakeOthersWindow(100, 100));
  ASSERT_NE(parent, nullptr);
  EXPECT_FALSE(DestroyWindow(parent));  // not ours to destroy
  EXPECT_FALSE(ShowWindow(parent, SW_HIDE));
  EXPECT_TRUE(IsWindow(parent));
}

TEST_F(ForeignWindows, AChildDrawsIntoItsParentWithOpenGL) {
  const Window xid = MakeOthersWindow(64, 48);
  HWND child = MakeChild(WindowFromNativeId(xid));
  ASSERT_NE(child, nullptr);
  HDC dc = GetDC(child);
  PIXELFORMATDESCRIPTOR request = PixelFormatRequest();
  ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request));
  HGLRC context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dc));
  glFinish();
  XImage* image = XGetImage(other_, xid, 32, 24, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u) << std::hex << pixel;
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(ForeignWindows, AParentGoneIsNoWindowAndItsChildIsAskedToCloseOnce) {
  const Window xid = MakeOthersWindow(80, 60);
  HWND parent = WindowFromNativeId(xid);
  HWND child = MakeChild(parent);
  ASSERT_NE(child, nullptr);
  g_received.clear();
  XDestroyWindow(other_, xid);
  XSync(other_, False);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(parent));
  Pump();
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].hwnd, child);
  EXPECT_EQ(g_received[0].message, WM_CLOSE);
  // Its own teardown still works, with the parent's window gone.
  EXPECT_TRUE(DestroyWindow(child));
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace
