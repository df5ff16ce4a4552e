// Full-screen runs on a 640 x 480 screen: the pop-up, the hidden cursor, and
// the desktop coming back on every way out.
#include <GL/gl.h>
#include <SDL.h>

#include <csignal>
#include <ostream>
#include <vector>

#include "app/GlobeApp.h"
#include "frame_fixture.h"
#include "platform_linux_testing/linux_testing.h"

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

// One step of a run as the home saw it: the call made, and at that moment
// the display mode (the full-screen one, or the desktop's), the cursor's
// counter, whether a GL context was current and whether the overlay's glyph
// lists still existed in it.
enum Mode { kDesktop, kFullScreen };
struct Step {
  pt::Call call;
  Mode mode;
  int cursor;
  bool current;
  bool fontLists;
  bool operator==(const Step& o) const {
    return call == o.call && mode == o.mode && cursor == o.cursor && current == o.current &&
           fontLists == o.fontLists;
  }
};

const char* CallName(pt::Call call) {
  switch (call) {
#define CALL_NAME(name, what) \
  case pt::Call::name:        \
    return #name;
    PLATFORM_FAILABLE_CALLS(CALL_NAME)
#undef CALL_NAME
    case pt::Call::Count:
      break;
  }
  return "?";
}

void PrintTo(const Step& s, std::ostream* out) {
  *out << "{" << CallName(s.call) << (s.mode == kFullScreen ? ", full screen" : ", desktop") << ", cursor "
       << s.cursor << (s.current ? ", current" : "") << (s.fontLists ? ", font lists" : "") << "}";
}

// Records every step from now on; `fontBase` names the glyph lists to look for.
std::vector<Step>* RecordSteps(const GLuint* fontBase) {
  static std::vector<Step> steps;
  steps.clear();
  pt::OnCall([fontBase](pt::Call call) {
    const bool current = SDL_GL_GetCurrentContext() != nullptr;
    const Mode mode = pt::SwitchedDisplayMode() ? kFullScreen : kDesktop;
    steps.push_back({call, mode, pt::CursorDisplayCount(), current, current && glIsList(*fontBase)});
  });
  return &steps;
}

using C = pt::Call;

// Esc in a full-screen run: the framework destroys the window, and the
// frame's teardown, run as the frame is deleted, puts the desktop's mode
// back and shows the cursor before it deletes the glyph lists and releases
// the rendering context and the device context.
TEST_F(FullScreenTest, EscTearsDownInOrderWithTheModeRestoredFirst) {
  CGlobeApp app;
  pt::ScriptMessageBoxAnswers({IDYES});
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(pt::SwitchedDisplayMode().has_value());
  const GLuint fontBase = static_cast<CMainFrame*>(app.m_pMainWnd)->m_nFontBase;
  ASSERT_NE(fontBase, 0u);
  SendMessageA(app.m_pMainWnd->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  const std::vector<Step>* steps = RecordSteps(&fontBase);
  EXPECT_EQ(app.Run(), 0);
  pt::OnCall(nullptr);
  const std::vector<Step> expected = {
      {C::DestroyWindow, kFullScreen, -1, true, true},
      {C::ChangeDisplaySettingsA, kFullScreen, -1, true, true},  // CDS_TEST
      {C::ChangeDisplaySettingsA, kFullScreen, -1, true, true},  // CDS_RESET
      {C::ChangeDisplaySettingsA, kDesktop, -1, true, true},     // the saved mode, CDS_RESET
      {C::wglMakeCurrentNull, kDesktop, 0, true, false},
      {C::wglDeleteContext, kDesktop, 0, false, false},
      {C::ReleaseDC, kDesktop, 0, false, false},
  };
  EXPECT_EQ(*steps, expected);
}

// A set-up that fails in full screen: the teardown runs with the window
// still there, puts the mode back and shows the cursor first, releases the
// context and the device context and destroys the window last; the frame's
// deletion then runs it again, which repeats only the display reset and the
// cursor.
TEST_F(FullScreenTest, FailedSetUpTearsDownInOrderWithTheModeRestoredFirst) {
  pt::FailCall(pt::Call::wglMakeCurrent);
  pt::ScriptMessageBoxAnswers({IDYES});
  const GLuint noFont = 0;
  const std::vector<Step>* steps = RecordSteps(&noFont);
  auto* frame = new CountingFrame;
  EXPECT_FALSE(frame->CreateMainWindow());
  pt::OnCall(nullptr);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, "Can't Activate The GL Rendering Context.");
  const std::vector<Step> expected = {
      {C::ChangeDisplaySettingsA, kDesktop, 0, false, false},  // CDS_FULLSCREEN
      {C::GetDC, kFullScreen, -1, false, false},
      {C::ChoosePixelFormat, kFullScreen, -1, false, false},
      {C::SetPixelFormat, kFullScreen, -1, false, false},
      {C::wglCreateContext, kFullScreen, -1, false, false},
      {C::wglMakeCurrent, kFullScreen, -1, false, false},  // fails
      {C::ChangeDisplaySettingsA, kFullScreen, -1, false, false},
      {C::ChangeDisplaySettingsA, kFullScreen, -1, false, false},
      {C::ChangeDisplaySettingsA, kDesktop, -1, false, false},
      {C::wglMakeCurrentNull, kDesktop, 0, false, false},
      {C::wglDeleteContext, kDesktop, 0, false, false},
      {C::ReleaseDC, kDesktop, 0, false, false},
      {C::DestroyWindow, kDesktop, 0, false, false},
      // The frame's deletion inside DestroyWindow: its teardown again.
      {C::ChangeDisplaySettingsA, kDesktop, 0, false, false},
      {C::ChangeDisplaySettingsA, kDesktop, 0, false, false},
      {C::ChangeDisplaySettingsA, kDesktop, 0, false, false},
  };
  EXPECT_EQ(*steps, expected);
  EXPECT_EQ(pt::CursorDisplayCount(), 1);
}

}  // namespace
