// SwapBuffers and the wgl context calls on real SDL windows and real Mesa
// contexts: what each refuses, what a forced failure leaves as it was, and a
// context's life beside its window's. Which context GL calls reach is read
// from the clear colour, which each context here has its own of.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "pixel_format_request.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

namespace pt = platform::testing;

class GlContexts : public ::testing::Test {
 protected:
  void SetUp() override { FreshHome(); }
  void TearDown() override { pt::Reset(); }

  // A fresh home connected to the display, with the windows' class.
  static void FreshHome() {
    pt::Reset();
    std::string error;
    ASSERT_TRUE(pt::StartVideo(&error)) << error;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "GlContextsTest";
    RegisterClassA(&windowClass);
  }

  // A window's device context, its pixel format set (none when `flags` is
  // 0); the window in `window`.
  static HDC WindowDc(DWORD flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                      HWND* window = nullptr) {
    HWND hwnd = CreateWindowExA(0, "GlContextsTest", "gl", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(hwnd, nullptr);
    if (window != nullptr) *window = hwnd;
    HDC dc = GetDC(hwnd);
    if (flags == 0) return dc;
    PIXELFORMATDESCRIPTOR request = PixelFormatRequest(flags);
    EXPECT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request));
    return dc;
  }

  // A context for `dc` whose clear colour's red is `red`, left current.
  static HGLRC ContextWithRed(HDC dc, float red) {
    HGLRC context = wglCreateContext(dc);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    glClearColor(red, 0.0f, 0.0f, 1.0f);
    return context;
  }

  // The clear colour's red of the context GL calls reach; -1 when they
  // reach none.
  static float RedOfCurrent() {
    if (glGetString(GL_VERSION) == nullptr) return -1.0f;
    GLfloat colour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    return colour[0];
  }
};

// A failing call reports its failure, is told to the observer once, and
// leaves the contexts, the current one and GL's binding as they were; with
// the failure cleared the same call then succeeds.
TEST_F(GlContexts, AForcedFailureOfEachCallChangesNothing) {
  struct Case {
    const char* name;
    pt::Call call;
    // Makes the call on context `a` (current, red 0.25) and `b` (red 0.75),
    // both made for `dc`; true when it succeeded.
    std::function<bool(HDC dc, HGLRC a, HGLRC b)> act;
  };
  const Case cases[] = {
      {"wglCreateContext", pt::Call::wglCreateContext,
       [](HDC dc, HGLRC, HGLRC) { return wglCreateContext(dc) != nullptr; }},
      {"wglMakeCurrent", pt::Call::wglMakeCurrent,
       [](HDC dc, HGLRC, HGLRC b) { return wglMakeCurrent(dc, b) == TRUE; }},
      {"wglMakeCurrent(NULL, NULL)", pt::Call::wglMakeCurrentNull,
       [](HDC, HGLRC, HGLRC) { return wglMakeCurrent(nullptr, nullptr) == TRUE; }},
      {"wglDeleteContext", pt::Call::wglDeleteContext,
       [](HDC, HGLRC a, HGLRC) { return wglDeleteContext(a) == TRUE; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshHome();
    HDC dc = WindowDc();
    HGLRC b = ContextWithRed(dc, 0.75f);
    HGLRC a = ContextWithRed(dc, 0.25f);
    std::vector<pt::Call> told;
    pt::OnCall([&](pt::Call call) { told.push_back(call); });
    pt::FailCall(c.call);

    EXPECT_FALSE(c.act(dc, a, b));
    EXPECT_EQ(told, std::vector<pt::Call>{c.call});
    EXPECT_EQ(pt::GlContextCount(), 2);
    EXPECT_EQ(pt::CurrentGlContext(), a);
    EXPECT_EQ(RedOfCurrent(), 0.25f);

    pt::ClearFailures();
    EXPECT_TRUE(c.act(dc, a, b));
  }
}

// Each call looks its arguments up: a device context that is unknown, null,
// of a destroyed window, or without a pixel format, and a context handle
// that is unknown or deleted, are refused, and nothing changes.
TEST_F(GlContexts, UnknownOrUnreadyArgumentsAreRefused) {
  HDC dc = WindowDc();
  HGLRC current = ContextWithRed(dc, 0.25f);
  HDC withoutFormat = WindowDc(0);
  HWND goneWindow = nullptr;
  HDC gone = WindowDc(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, &goneWindow);
  ASSERT_NE(wglCreateContext(gone), nullptr);
  ASSERT_TRUE(DestroyWindow(goneWindow));
  HGLRC deleted = wglCreateContext(dc);
  ASSERT_TRUE(wglDeleteContext(deleted));
  const HDC unknownDc = pt::UnusedHandle<HDC>();
  const HGLRC unknownContext = pt::UnusedHandle<HGLRC>();

  struct Refused {
    const char* what;
    HDC dc;
  };
  for (const Refused& r :
       {Refused{"an unknown device context", unknownDc}, Refused{"no device context", nullptr},
        Refused{"a destroyed window's", gone}, Refused{"one without a pixel format", withoutFormat}}) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(SwapBuffers(r.dc));
    EXPECT_EQ(wglCreateContext(r.dc), nullptr);
    EXPECT_FALSE(wglMakeCurrent(r.dc, current));
  }
  for (HGLRC context : {unknownContext, deleted}) {
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_FALSE(wglDeleteContext(context));
  }
  EXPECT_EQ(pt::GlContextCount(), 2);
  EXPECT_EQ(pt::CurrentGlContext(), current);
  EXPECT_EQ(RedOfCurrent(), 0.25f);
  EXPECT_TRUE(SwapBuffers(dc));
}

// A context may be made current on another window's device context of the
// same pixel format, and on no other.
TEST_F(GlContexts, AContextDrawsToAnyDeviceContextOfItsPixelFormat) {
  HDC first = WindowDc();
  HDC same = WindowDc();
  HDC singleBuffered = WindowDc(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL);
  HGLRC context = ContextWithRed(first, 0.25f);
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_FALSE(wglMakeCurrent(singleBuffered, context));
  EXPECT_EQ(pt::CurrentGlContext(), nullptr);
  EXPECT_TRUE(wglMakeCurrent(same, context));
  EXPECT_EQ(pt::CurrentGlContext(), context);
  EXPECT_EQ(RedOfCurrent(), 0.25f);
}

// A context outlives its window: it is released and deleted after the
// window is gone, but made current on its device context no more.
TEST_F(GlContexts, AContextOutlivesItsWindow) {
  HWND window = nullptr;
  HDC dc = WindowDc(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, &window);
  HGLRC context = ContextWithRed(dc, 0.25f);
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(wglMakeCurrent(dc, context));
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(pt::CurrentGlContext(), nullptr);
  EXPECT_TRUE(wglDeleteContext(context));
  EXPECT_EQ(pt::GlContextCount(), 0);
}

// Deleting the current context leaves none current, and GL calls reach
// nothing; the other context lives on.
TEST_F(GlContexts, DeletingTheCurrentContextLeavesNoneCurrent) {
  HDC dc = WindowDc();
  HGLRC other = ContextWithRed(dc, 0.75f);
  HGLRC current = ContextWithRed(dc, 0.25f);
  ASSERT_TRUE(wglDeleteContext(current));
  EXPECT_EQ(pt::CurrentGlContext(), nullptr);
  EXPECT_EQ(RedOfCurrent(), -1.0f);
  EXPECT_EQ(pt::GlContextCount(), 1);
  ASSERT_TRUE(wglMakeCurrent(dc, other));
  EXPECT_EQ(RedOfCurrent(), 0.75f);
}

}  // namespace
