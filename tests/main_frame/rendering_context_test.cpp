// The rendering context's set-up failures, the teardown, the pixel format
// request, and the picture read back from a real Mesa context.
#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GlobeApp.h"
#include "frame_fixture.h"
#include "platform/crt.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

namespace pt = platform::testing;

using RenderingContextTest = FrameTest;

struct SetUpFailure {
  pt::Call call;
  const char* text;
};

TEST_F(RenderingContextTest, EachSetUpFailureIsReportedOnceAfterTheWindowIsGone) {
  const SetUpFailure cases[] = {
      {pt::Call::GetDC, "Can't Create A GL Device Context."},
      {pt::Call::ChoosePixelFormat, "Can't Find A Suitable PixelFormat."},
      {pt::Call::SetPixelFormat, "Can't Set The PixelFormat."},
      {pt::Call::wglCreateContext, " Can't Create A GL Rendering Context."},
      {pt::Call::wglMakeCurrent, "Can't Activate The GL Rendering Context."},
  };
  for (const SetUpFailure& c : cases) {
    SCOPED_TRACE(c.text);
    pt::Reset();
    CountingFrame::deletions = 0;
    pt::FailCall(c.call);
    pt::ScriptMessageBoxAnswers({IDNO});
    // Record, as each box is shown, whether any window is still there.
    std::vector<size_t> windowsAtBox;
    pt::OnMessageBox(
        [&](const pt::MessageBoxCall&) { windowsAtBox.push_back(static_cast<size_t>(pt::WindowCount())); });

    auto* frame = new CountingFrame;
    EXPECT_FALSE(frame->CreateMainWindow());
    ASSERT_EQ(Boxes().size(), 2u);  // the question, then the failure
    EXPECT_EQ(Boxes()[1].text, c.text);
    EXPECT_EQ(Boxes()[1].caption, "ERROR");
    EXPECT_EQ(Boxes()[1].flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(Boxes()[1].owner, nullptr);
    EXPECT_EQ(windowsAtBox[1], 0u);
    EXPECT_EQ(CountingFrame::deletions, 1);
    EXPECT_TRUE(pt::GlContextCount() == 0);
  }
}

// A set-up failure whose teardown cannot destroy the window either: the
// frame lets go of its window, and must still be deleted exactly once,
// whether the window goes later (the failure was passing) or never does.
TEST_F(RenderingContextTest, FailedSetUpWhoseWindowCannotBeDestroyedStillDeletesTheFrameOnce) {
  const pt::Call setUpCalls[] = {pt::Call::GetDC, pt::Call::ChoosePixelFormat, pt::Call::SetPixelFormat,
                                 pt::Call::wglCreateContext, pt::Call::wglMakeCurrent};
  for (const pt::Call call : setUpCalls) {
    for (bool passing : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(call)) +
                   (passing ? ", DestroyWindow fails once" : ", DestroyWindow always fails"));
      pt::Reset();
      CountingFrame::deletions = 0;
      pt::FailCall(call);
      pt::FailCall(pt::Call::DestroyWindow);
      pt::ScriptMessageBoxAnswers({IDNO});
      HWND released = nullptr;  // the window the frame let go of
      pt::OnMessageBox([&](const pt::MessageBoxCall& box) {
        if (box.text != "Could Not Release m_hWnd.") return;
        released = box.owner;
        if (passing) pt::ClearFailures();
      });
      auto* frame = new CountingFrame;
      EXPECT_FALSE(frame->CreateMainWindow());
      EXPECT_EQ(CountingFrame::deletions, 1);
      ASSERT_EQ(Boxes().size(), 3u);
      EXPECT_EQ(Boxes()[1].text, "Could Not Release m_hWnd.");
      EXPECT_EQ(Boxes()[2].caption, "ERROR");  // the set-up failure itself, once
      EXPECT_EQ(pt::GlContextCount(), 0);
      // No handle leads to the deleted frame any more.
      ASSERT_NE(released, nullptr);
      EXPECT_EQ(CWnd::FromHandle(released), nullptr);
    }
  }
}

// A context the X server itself refuses (indirect GLX is off on current X
// servers): GLX hands one out, the server answers with an X error. That is
// the failure of wglCreateContext, reported as such, not an end through
// Xlib's default error handler.
TEST_F(RenderingContextTest, AContextTheServerRefusesIsTheFailureOfWglCreateContext) {
  // Mesa reads the variable when it first meets a display connection: the
  // reset has closed the one of earlier tests.
  setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
  CountingFrame* frame = CreateFrame({IDNO});
  unsetenv("LIBGL_ALWAYS_INDIRECT");
  EXPECT_EQ(frame, nullptr);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, " Can't Create A GL Rendering Context.");
  EXPECT_EQ(Boxes()[1].caption, "ERROR");
  EXPECT_EQ(CountingFrame::deletions, 1);
  EXPECT_EQ(pt::GlContextCount(), 0);
  pt::Reset();  // a fresh connection for what follows
}

TEST_F(RenderingContextTest, InitInstanceFailsWhenTheContextCannotBeSetUp) {
  pt::FailCall(pt::Call::wglCreateContext);
  CGlobeApp app;
  pt::ScriptMessageBoxAnswers({IDNO});
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

struct TeardownFailure {
  pt::Call call;
  const char* text;
};

TEST_F(RenderingContextTest, EachTeardownFailureIsReportedAndTheTeardownGoesOn) {
  const TeardownFailure cases[] = {
      {pt::Call::wglMakeCurrentNull, "Release Of DC And RC Failed."},
      {pt::Call::wglDeleteContext, "Release Rendering Context Failed."},
      {pt::Call::ReleaseDC, "Release Device Context Failed."},
      {pt::Call::DestroyWindow, "Could Not Release m_hWnd."},
  };
  for (const TeardownFailure& c : cases) {
    SCOPED_TRACE(c.text);
    pt::Reset();
    CountingFrame::deletions = 0;
    CountingFrame* frame = CreateFrame({IDNO});
    ASSERT_NE(frame, nullptr);
    HWND hwnd = frame->m_hWnd;
    pt::FailCall(c.call);
    frame->ReleaseGLResources();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, c.text);
    EXPECT_EQ(Boxes()[1].caption, "SHUTDOWN ERROR");
    EXPECT_EQ(Boxes()[1].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(Boxes()[1].owner, hwnd);  // the window is still there when each is shown
    pt::ClearFailures();
    if (c.call == pt::Call::DestroyWindow) {
      // The frame forgot its window and lives on; nothing else was held.
      EXPECT_EQ(frame->m_hWnd, nullptr);
      EXPECT_EQ(frame->m_hDC, nullptr);
      EXPECT_EQ(frame->m_hRC, nullptr);
      delete frame;
      EXPECT_EQ(Boxes().size(), 2u);
      DestroyWindow(hwnd);
    } else {
      // The rest of the teardown ran: the window and the frame are gone.
      EXPECT_FALSE(IsWindow(hwnd));
      EXPECT_EQ(CountingFrame::deletions, 1);
      EXPECT_EQ(Boxes().size(), 2u);  // the destructor's second run shows nothing
    }
  }
}

TEST_F(RenderingContextTest, TeardownWithNothingAcquiredShowsNothing) {
  pt::ScriptMessageBoxAnswers({IDNO});
  auto* frame = new CountingFrame;
  frame->ReleaseGLResources();
  frame->ReleaseGLResources();
  delete frame;
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(pt::CursorDisplayCount(), 0);
}

TEST_F(RenderingContextTest, RequestsDoubleBufferedRgbaWithSixteenDepthBits) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  const PIXELFORMATDESCRIPTOR request = pt::RequestedPixelFormat(frame->m_hDC);
  EXPECT_EQ(request.nSize, 40);
  EXPECT_EQ(request.nVersion, 1);
  EXPECT_EQ(request.dwFlags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
  EXPECT_EQ(request.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(request.cColorBits, 32);
  EXPECT_EQ(request.cDepthBits, 16);
  EXPECT_EQ(request.cStencilBits, 0);
  EXPECT_EQ(request.cAccumBits, 0);
  EXPECT_EQ(request.cAuxBuffers, 0);
  EXPECT_EQ(request.cRedBits + request.cAlphaBits + request.cAccumRedBits, 0);
  EXPECT_EQ(request.iLayerType, PFD_MAIN_PLANE);
  // What the window system granted is read back from the real context.
  const PIXELFORMATDESCRIPTOR granted = pt::GrantedPixelFormat(frame->m_hDC);
  EXPECT_TRUE(granted.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_GE(granted.cDepthBits, 16);
  EXPECT_EQ(granted.cRedBits, 8);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::string(version).find("Compatibility"), std::string::npos) << version;
  frame->DestroyWindow();
}

// The fixed state the set-up leaves in the context, read back from it: the
// clear colour is black with an alpha of 0.5, the depth test passes equal
// depths, shading is smooth, the perspective hint asks for the nicest,
// texturing is on (nothing is bound) and the overlay's 96 glyph lists exist.
TEST_F(RenderingContextTest, SetUpLeavesTheFixedGlStateInTheContext) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  GLfloat clearColour[4] = {-1, -1, -1, -1};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  EXPECT_EQ(std::vector<GLfloat>(clearColour, clearColour + 4),
            (std::vector<GLfloat>{0.0f, 0.0f, 0.0f, 0.5f}));
  GLdouble clearDepth = -1;
  glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
  EXPECT_EQ(clearDepth, 1.0);
  GLint shadeModel = 0, depthFunc = 0, hint = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &hint);
  EXPECT_EQ(shadeModel, GL_SMOOTH);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  EXPECT_EQ(hint, GL_NICEST);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLint texture = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  EXPECT_EQ(texture, 0);
  ASSERT_NE(frame->m_nFontBase, 0u);
  EXPECT_TRUE(glIsList(frame->m_nFontBase));
  EXPECT_TRUE(glIsList(frame->m_nFontBase + 95));
  EXPECT_FALSE(glIsList(frame->m_nFontBase + 96));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  frame->DestroyWindow();
}

TEST_F(RenderingContextTest, PictureShowsTheGlobeTheSeaTheLandAndTheOverlayLine) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->ResizeView(640, 480);
  crt::srand(2024);  // the same relief on every run
  int width = 0, height = 0;
  const std::vector<Rgb> image = RenderAndRead(frame, 40, &width, &height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  auto at = [&](int x, int y) { return image[static_cast<size_t>(y) * width + x]; };

  int sea = 0, land = 0, other = 0;
  for (int y = 240 - 80; y < 240 + 80; ++y) {
    for (int x = 320 - 80; x < 320 + 80; ++x) {
      const Rgb p = at(x, y);
      if (IsSea(p))
        ++sea;
      else if (IsLand(p))
        ++land;
      else
        ++other;
    }
  }
  EXPECT_GT(sea, 2000);
  EXPECT_GT(land, 2000);
  EXPECT_LT(other, 160 * 160 / 10);
  // The disc is about 232 pixels across: black well outside it.
  for (auto [x, y] : {std::pair{320, 100}, {320, 380}, {180, 240}, {460, 240}, {600, 450}}) {
    EXPECT_TRUE(IsBlack(at(x, y))) << x << "," << y;
  }
  int white = 0;
  for (int y = 30; y < 70; ++y) {
    for (int x = 50; x < 400; ++x) white += IsWhite(at(x, y));
  }
  EXPECT_GT(white, 200);
  frame->DestroyWindow();
}

TEST_F(RenderingContextTest, NarrowClientAreaShowsTheGlobeButNoOverlayLine) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->ResizeView(500, 480);  // narrower than about 1.086 times its height
  int width = 0, height = 0;
  const std::vector<Rgb> image = RenderAndRead(frame, 3, &width, &height);
  ASSERT_EQ(width, 500);
  int white = 0, globe = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb p = image[static_cast<size_t>(y) * width + x];
      white += IsWhite(p);
      globe += IsSea(p) || IsLand(p);
    }
  }
  EXPECT_EQ(white, 0);
  EXPECT_GT(globe, 10000);
  frame->DestroyWindow();
}

TEST_F(RenderingContextTest, WithoutAnyFontTheOverlayDrawsNothingAndTheGlobeRunsOn) {
  pt::SetFontMapperResult("");
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);  // the set-up does not depend on the font
  EXPECT_EQ(Boxes().size(), 1u);
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->ResizeView(640, 480);
  int width = 0, height = 0;
  const std::vector<Rgb> image = RenderAndRead(frame, 3, &width, &height);
  int white = 0, globe = 0;
  for (const Rgb& p : image) {
    white += IsWhite(p);
    globe += IsSea(p) || IsLand(p);
  }
  EXPECT_EQ(white, 0);
  EXPECT_GT(globe, 10000);
  frame->DestroyWindow();
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
