// The main frame on a real SDL window on a 1024 x 768 Xvfb screen: its
// windowed layout as the window system shows it, and the full screen that
// this display, which has no 640 x 480 mode, refuses. Its questions, keys,
// activation and lifetime are in main_frame_messages_test.cpp.
#include <SDL.h>

#include <string>

#include "app/GlobeApp.h"
#include "frame_fixture.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

namespace pt = platform::testing;

const char kFallback[] =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

using MainFrameTest = FrameTest;

TEST_F(MainFrameTest, WindowedIsCentredAndHasTheWindowedStylesOnly) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWNORMAL);
  const pt::WindowRecord window = pt::RecordOf(frame->m_hWnd);
  ASSERT_NE(window.style, 0u);
  // Integer halves: 1024 / 2 - 640 / 2 and 768 / 2 - 480 / 2.
  EXPECT_EQ(window.x, 192);
  EXPECT_EQ(window.y, 144);
  EXPECT_EQ(window.cx, 640);
  EXPECT_EQ(window.cy, 480);
  // Replaced, not combined with the frame's own sunken client edge.
  EXPECT_EQ(window.style, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(window.exStyle, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
  RECT outer;
  ASSERT_TRUE(GetWindowRect(frame->m_hWnd, &outer));
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 144);
  EXPECT_EQ(outer.right - outer.left, 640);
  EXPECT_EQ(outer.bottom - outer.top, 480);
  // The styles above are what the frame asked for; these flags show that they reached the SDL
  // window as a decorated, resizable one.
  const Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(pt::NativeWindowOf(frame->m_hWnd)));
  EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(pt::CursorDisplayCount(), 0);
  // The display settings are saved in windowed mode too.
  EXPECT_EQ(frame->m_dmSaved.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(frame->m_dmSaved.dmPelsWidth, 1024u);
  EXPECT_EQ(frame->m_dmSaved.dmPelsHeight, 768u);
  frame->DestroyWindow();
  EXPECT_EQ(CountingFrame::deletions, 1);
}

TEST_F(MainFrameTest, RefusedFullScreenAndYesGivesTheWindowedLayoutWithNoFurtherQuestion) {
  // The first answer asks for full screen, the second accepts windowed mode after the refusal. A
  // count of exactly two boxes proves that nothing more was asked.
  CountingFrame* frame = CreateFrame({IDYES, IDYES});
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, kFallback);
  EXPECT_EQ(Boxes()[1].caption, "Vemo GL");
  EXPECT_EQ(Boxes()[1].flags, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(Boxes()[1].owner, nullptr);
  EXPECT_FALSE(frame->m_bFullscreen);
  const pt::WindowRecord window = pt::RecordOf(frame->m_hWnd);
  EXPECT_EQ(window.style, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(window.x, 192);
  EXPECT_EQ(pt::CursorDisplayCount(), 0);
  frame->DestroyWindow();
}

TEST_F(MainFrameTest, RefusedFullScreenAndNoClosesTheProgram) {
  // Two answers are enough for three boxes, since the last one has only an OK button and leaves
  // nothing to choose.
  EXPECT_EQ(CreateFrame({IDYES, IDNO}), nullptr);
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2].text, "Program Will Now Close.");
  EXPECT_EQ(Boxes()[2].caption, "ERROR");
  EXPECT_EQ(Boxes()[2].flags, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(Boxes()[2].owner, nullptr);
  EXPECT_EQ(CountingFrame::deletions, 1);
  EXPECT_TRUE(pt::WindowCount() == 0);
  // No leaves m_bFullscreen set, so the destructor's teardown, the only one
  // here (the set-up never ran), resets the display and shows the cursor
  // once, although it was never hidden.
  EXPECT_EQ(pt::CursorDisplayCount(), 1);
  EXPECT_EQ(pt::CurrentDisplayMode().width, 1024);
}

TEST_F(MainFrameTest, InitInstanceFailsWhenTheUserDeclinesWindowedMode) {
  CGlobeApp app;
  pt::ScriptMessageBoxAnswers({IDYES, IDNO});
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  // The std::string makes this a comparison of characters instead of pointers. The key is set even
  // though the start fails.
  EXPECT_EQ(app.m_pszRegistryKey, std::string("Local AppWizard-Generated Applications"));
}

}  // namespace
