// The main frame's start-up question, keys, activation, painting and
// lifetime: its answers to messages, on the null home, where its window is a
// record and its rendering context Mesa's offscreen one.
#include <cstring>
#include <set>

#include "app/GlobeApp.h"
#include "frame_fixture.h"
#include "window/Controls.h"

namespace {

namespace pt = platform::testing;

const char kQuestion[] = "Would You Like To Run In Fullscreen Mode?";

using MainFrameTest = FrameTest;

// IDNO is the scripted answer to the question, so the frame comes up windowed.
TEST_F(MainFrameTest, AsksTheStartUpQuestionWithoutOwner) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, kQuestion);
  EXPECT_EQ(Boxes()[0].caption, "Start FullScreen?");
  EXPECT_EQ(Boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Boxes()[0].owner, nullptr);
  EXPECT_FALSE(frame->m_bFullscreen);
  frame->DestroyWindow();
}

// The change in the view's offsets expected from one key message; 0, 0 marks a key that must leave
// the view alone.
struct KeyCase {
  UINT key;
  float dx, dz;
};

TEST_F(MainFrameTest, KeysMoveTheViewByOneEachIncludingRepeats) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  const KeyCase cases[] = {
      {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1},    {VK_DOWN, 0, 1},
      {VK_SPACE, 0, 0}, {'A', 0, 0},      {VK_RETURN, 0, 0}, {0xFFFF, 0, 0},
  };
  for (const KeyCase& c : cases) {
    // A first press, an auto-repeat (previous-state bit set) and a message with a repeat count of
    // 30. Each must move the view by one step, so the count of 30 does not become 30 steps.
    for (LPARAM lParam : {LPARAM{1}, LPARAM{1} | LPARAM{KF_REPEAT} << 16, LPARAM{30}}) {
      // Read anew before each message, so the check is on the difference and the moves of earlier
      // keys do not matter.
      const float x = frame->m_fOffsetX, z = frame->m_fOffsetZ;
      SendMessageA(frame->m_hWnd, WM_KEYDOWN, c.key, lParam);
      EXPECT_EQ(frame->m_fOffsetX - x, c.dx) << c.key;
      EXPECT_EQ(frame->m_fOffsetZ - z, c.dz) << c.key;
    }
  }
  MSG msg;
  // Escape works by posting WM_CLOSE, so none may be waiting after these keys.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_CLOSE);
  frame->DestroyWindow();
}

// The list users read (--help and the documents are checked against it)
// names exactly the keys the frame answers: every virtual-key code is sent
// once, and those that move the view or ask the frame to close are the
// listed ones.
TEST_F(MainFrameTest, TheFrameAnswersExactlyTheListedKeys) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  std::set<UINT> listed;
  for (const KeyControl& control : g_keyControls) {
    for (UINT key : control.keys) {
      // A zero in `keys` names no key, so it is left out; the loop below starts at 1 to match.
      if (key != 0) listed.insert(key);
    }
  }
  std::set<UINT> answered;
  for (UINT key = 1; key < 256; ++key) {
    const float x = frame->m_fOffsetX, z = frame->m_fOffsetZ;
    SendMessageA(frame->m_hWnd, WM_KEYDOWN, key, 1);
    MSG msg;
    // A key that closes is known by the WM_CLOSE it posts, looked at without dispatching it.
    const bool closing = PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_CLOSE;
    // Throws the queue away undispatched. A dispatched WM_CLOSE would destroy the frame in
    // mid-loop, and one left waiting would be counted against the next key too.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    if (closing || frame->m_fOffsetX != x || frame->m_fOffsetZ != z) answered.insert(key);
  }
  // Set equality fails both ways: for a listed key without effect and for a working key not
  // listed.
  EXPECT_EQ(answered, listed);
  frame->DestroyWindow();
}

TEST_F(MainFrameTest, EscapeAsksTheFrameToCloseAndTheProgramEndsWithZero) {
  CGlobeApp app;
  // Must come before InitInstance, which asks the question.
  pt::ScriptMessageBoxAnswers({IDNO});
  ASSERT_TRUE(app.InitInstance());
  HWND hwnd = app.m_pMainWnd->m_hWnd;
  SendMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
  MSG msg{};
  // PM_NOREMOVE leaves WM_CLOSE queued for Run to dispatch; that destroys the window and makes Run
  // return 0.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MainFrameTest, LosingActivationStopsRenderingUntilRegained) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->m_bActive);
  SendMessageA(frame->m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(frame->m_bActive);
  // Static to keep it off the stack: 500 x 250 doubles are 1,000,000 bytes.
  static double before[500][250];
  std::memcpy(before, frame->m_globe.m_dRadius, sizeof(before));
  const int step = g_nStep;
  const float spin = g_fSpin;
  // While inactive, RenderFrame must leave the step counter, the spin and every sample of the
  // relief as they were.
  frame->RenderFrame();
  EXPECT_EQ(g_nStep, step);
  EXPECT_EQ(g_fSpin, spin);
  EXPECT_EQ(std::memcmp(before, frame->m_globe.m_dRadius, sizeof(before)), 0);

  SendMessageA(frame->m_hWnd, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(frame->m_bActive);
  frame->RenderFrame();
  // One active call advances the step counter by exactly one and changes the relief against the
  // same snapshot.
  EXPECT_EQ(g_nStep, step + 1);
  EXPECT_NE(std::memcmp(before, frame->m_globe.m_dRadius, sizeof(before)), 0);
  frame->DestroyWindow();
}

TEST_F(MainFrameTest, FocusAndPaletteNotificationsRepaintAndPaintOnlyValidates) {
  CountingFrame* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  const HWND hwnd = frame->m_hWnd;
  const int step = g_nStep;
  for (UINT message : {WM_SETFOCUS, WM_QUERYNEWPALETTE, WM_PALETTECHANGED}) {
    // Clears any pending paint first, so needsPaint below can only come from the message under
    // test.
    ValidateRect(frame->m_hWnd, nullptr);
    const LRESULT result = SendMessageA(frame->m_hWnd, message, 0, 0);
    EXPECT_TRUE(pt::RecordOf(hwnd).needsPaint) << message;
    // The one message of the three whose result is checked: TRUE reports that the palette was
    // taken up.
    if (message == WM_QUERYNEWPALETTE) {
      EXPECT_EQ(result, TRUE);
    }
    SendMessageA(frame->m_hWnd, WM_PAINT, 0, 0);
    EXPECT_FALSE(pt::RecordOf(hwnd).needsPaint) << message;
  }
  // A palette change made by the frame itself asks for nothing.
  SendMessageA(frame->m_hWnd, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(frame->m_hWnd), 0);
  // The flag was cleared by the loop's last WM_PAINT. Repainting on the frame's own change could
  // set off another palette change and so never settle.
  EXPECT_FALSE(pt::RecordOf(hwnd).needsPaint);
  EXPECT_EQ(g_nStep, step);  // painting draws nothing
  frame->DestroyWindow();
}

TEST_F(MainFrameTest, ClosingTheMainWindowPostsQuitAndDeletesTheFrameOnce) {
  CGlobeApp app;
  pt::ScriptMessageBoxAnswers({IDNO});
  auto* frame = CreateFrame({IDNO});
  ASSERT_NE(frame, nullptr);
  // Set by hand because InitInstance is not run here: the frame has to be a CountingFrame for its
  // deletions to be counted.
  app.m_pMainWnd = frame;
  SendMessageA(frame->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(CountingFrame::deletions, 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  MSG msg{};
  // WM_QUIT must be the first message found, so the close may leave nothing else queued ahead of
  // it.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
  // A normal close shows nothing: the teardown's releases all succeed.
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
