// Full-screen runs on a 640 x 480 screen: the pop-up, the hidden cursor, and
// the desktop coming back on every way out.
#include <SDL.h>

#include <csignal>

#include "app/GlobeApp.h"
#include "close_signals.h"
#include "frame_fixture.h"
#include "handles.h"
#include "message_queue.h"

namespace {

namespace pt = platform::testing;

using FullScreenTest = FrameTest;

TEST_F(FullScreenTest, YesGivesABorderlessPopUpAtTheOriginWithTheCursorHidden) {
  const pt::DisplayMode desktop = pt::CurrentDisplayMode();
  CountingFrame* frame = CreateFrame({IDYES});
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(frame->m_bFullscreen);
  frame->ShowWindow(SW_SHOWNORMAL);
  const platform::Window* window = platform::FindWindow(frame->m_hWnd);
  EXPECT_EQ(window->style, WS_POPUP);
  EXPECT_EQ(window->exStyle, WS_EX_APPWINDOW);
  EXPECT_TRUE(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_BORDERLESS);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(frame->m_hWnd, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 640);
  EXPECT_EQ(rect.bottom, 480);
  EXPECT_EQ(pt::CursorDisplayCount(), -1);
  EXPECT_EQ(pt::CurrentDisplayMode().width, 640);
  EXPECT_EQ(pt::CurrentDisplayMode().bitsPerPixel, 32);

  frame->DestroyWindow();
  EXPECT_EQ(pt::CursorDisplayCount(), 0);
  EXPECT_EQ(pt::CurrentDisplayMode(), desktop);
}

TEST_F(FullScreenTest, EveryWayOutRestoresTheDesktopAndTheCursor) {
  const pt::DisplayMode desktop = pt::CurrentDisplayMode();
  // Esc, the close button (WM_CLOSE) and the close signals all reach WM_CLOSE.
  for (int how : {0, 1, SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(how);
    pt::Reset();
    CGlobeApp app;
    pt::ScriptMessageBoxAnswers({IDYES});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(pt::CursorDisplayCount(), -1);
    HWND hwnd = app.m_pMainWnd->m_hWnd;
    if (how == 0) SendMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    if (how == 1) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    if (how > 1) {
      platform::InstallCloseSignals();
      std::raise(how);
    }
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(pt::CursorDisplayCount(), 0);
    EXPECT_EQ(pt::CurrentDisplayMode(), desktop);
  }
}

TEST_F(FullScreenTest, FailedSetUpRestoresTheDesktopBeforeReporting) {
  pt::FailCall("wglCreateContext");
  std::vector<int> cursorAtBox;
  pt::ScriptMessageBoxAnswers({IDYES});
  auto answer = platform::seams::hooks().messageBox;
  platform::seams::hooks().messageBox = [&](const pt::MessageBoxCall& call) {
    cursorAtBox.push_back(pt::CursorDisplayCount());
    return answer(call);
  };
  auto* frame = new CountingFrame;
  EXPECT_FALSE(frame->Create(nullptr, "MFC OpenGL", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                             nullptr, 0, nullptr));
  ASSERT_EQ(Boxes().size(), 2u);
  // Shown again before the box: once by the failure path's teardown and once
  // by the destructor's, which runs inside it as the window goes.
  EXPECT_GE(cursorAtBox[1], 0);
  // The destructor's second run shows it once more: still shown.
  EXPECT_GE(pt::CursorDisplayCount(), 0);
}

}  // namespace
