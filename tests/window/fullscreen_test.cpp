// Full-screen runs on a 640 x 480 screen: the pop-up, the hidden cursor, and
// the desktop coming back on every way out.
#include <SDL.h>

#include <csignal>

#include "app/GlobeApp.h"
#include "frame_fixture.h"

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
  const pt::WindowRecord window = pt::RecordOf(frame->m_hWnd);
  EXPECT_EQ(window.style, WS_POPUP);
  EXPECT_EQ(window.exStyle, WS_EX_APPWINDOW);
  EXPECT_TRUE(SDL_GetWindowFlags(static_cast<SDL_Window*>(pt::NativeWindowOf(frame->m_hWnd))) &
              SDL_WINDOW_BORDERLESS);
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
  // Esc, the close button (WM_CLOSE) and the close signals all reach WM_CLOSE;
  // -1 is a burst of all three, twice over: one close.
  for (int how : {0, 1, SIGTERM, SIGINT, SIGHUP, -1}) {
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
      std::raise(how);
    }
    if (how == -1) {
      for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGHUP}) std::raise(signal);
    }
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(pt::CursorDisplayCount(), 0);
    EXPECT_EQ(pt::CurrentDisplayMode(), desktop);
  }
}

// The teardown runs twice after a failed set-up: from the failure path and
// from the destructor, as the window it destroys takes the frame with it. It
// leaves m_bFullscreen set, so only its first step (display reset and
// ShowCursor(TRUE)) repeats: the cursor, hidden once (-1), is shown twice.
TEST_F(FullScreenTest, FailedSetUpRestoresTheDesktopBeforeReporting) {
  const pt::DisplayMode desktop = pt::CurrentDisplayMode();
  pt::FailCall(pt::Call::wglCreateContext);
  std::vector<int> cursorAtBox;
  std::vector<pt::DisplayMode> modeAtBox;
  pt::ScriptMessageBoxAnswers({IDYES});
  pt::OnMessageBox([&](const pt::MessageBoxCall&) {
    cursorAtBox.push_back(pt::CursorDisplayCount());
    modeAtBox.push_back(pt::CurrentDisplayMode());
  });
  auto* frame = new CountingFrame;
  EXPECT_FALSE(frame->CreateMainWindow());
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, " Can't Create A GL Rendering Context.");
  EXPECT_EQ(CountingFrame::deletions, 1);
  // The question comes before the hide; the error box after both runs.
  EXPECT_EQ(cursorAtBox, (std::vector<int>{0, 1}));
  EXPECT_EQ(modeAtBox[1], desktop);
  EXPECT_EQ(pt::CursorDisplayCount(), 1) << "nothing runs the teardown a third time";
  EXPECT_EQ(pt::CurrentDisplayMode(), desktop);
}

}  // namespace
