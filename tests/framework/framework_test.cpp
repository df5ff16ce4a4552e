// The framework over the layer's null home on Linux, where a window is its
// record, and on Windows over the system's own USER32 under Wine. Message
// maps and the window procedure, the frame's creation hooks, and the frame's
// deletion with its window's last message.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/afx.h"

namespace {

// The application object the framework looks the main window up in.
CWinApp g_app;

// What the frame saw, in order; outlives the frame.
struct Journal {
  // Filled by the two creation hooks and by OnSize and OnKeyDown. OnActivateApp adds nothing here,
  // so its effect shows only in `active` and `thread`.
  std::vector<std::string> events;
  UINT key = 0, repeat = 0, flags = 0;
  int width = -1, height = -1;
  // Neither TRUE nor FALSE, so a handler that never ran can be told from one that was handed
  // FALSE.
  BOOL active = -1;
  DWORD thread = 0;
  bool deleted = false;
  // Starts non-null, so a null read later must have been written by the frame's destructor.
  HWND hwndWhenDeleted = reinterpret_cast<HWND>(1);
};

// Made with new and never deleted by the tests: destroying the window, or failing to create it,
// deletes the frame. Results are therefore read from the journal, not from the frame.
class CTestFrame : public CFrameWnd {
 public:
  CTestFrame(Journal& journal, BOOL preCreate = TRUE, BOOL createClient = TRUE)
      : m_journal(journal), m_bPreCreate(preCreate), m_bCreateClient(createClient) {}
  // Reads m_hWnd before the base destructors run, so the journal gets the handle as it stood when
  // deletion began.
  ~CTestFrame() override {
    m_journal.deleted = true;
    m_journal.hwndWhenDeleted = m_hWnd;
  }

 protected:
  // The base goes first, so a refusal there ends creation and nothing it sets can overwrite the
  // size chosen here. Returning FALSE makes Create fail before any window exists.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    m_journal.events.push_back("PreCreateWindow");
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.cx = 320;
    cs.cy = 240;
    return m_bPreCreate;
  }
  // The event's text tells whether m_hWnd was already attached when the hook ran. The flag is
  // applied after the base call, so the forced failure comes with the base's work already done.
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override {
    m_journal.events.push_back(m_hWnd != nullptr ? "OnCreateClient with a window" : "OnCreateClient");
    return CFrameWnd::OnCreateClient(cs, context) && m_bCreateClient;
  }

  afx_msg void OnSize(UINT, int cx, int cy) {
    m_journal.events.push_back("OnSize");
    m_journal.width = cx;
    m_journal.height = cy;
  }
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) {
    m_journal.events.push_back("OnKeyDown");
    m_journal.key = key;
    m_journal.repeat = repeat;
    m_journal.flags = flags;
  }
  afx_msg void OnActivateApp(BOOL active, DWORD thread) {
    // Passes the message being handled on to the default processing, with its original arguments,
    // before it is noted.
    Default();
    m_journal.active = active;
    m_journal.thread = thread;
  }

  DECLARE_MESSAGE_MAP()

 private:
  Journal& m_journal;
  BOOL m_bPreCreate;
  BOOL m_bCreateClient;
};

// A message without an entry here is looked up in CFrameWnd's map next, and then goes to default
// processing.
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

BOOL CreateFrame(CTestFrame* frame) {
  // rectDefault leaves place and size to the window system until PreCreateWindow overrides the
  // size. After a FALSE result the frame is already deleted, so callers must not touch the
  // pointer.
  return frame->Create(nullptr, "Framework test", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                       nullptr, 0, nullptr);
}

// Takes every waiting message off the queue and dispatches it; the quit
// message's exit code, or -1 when none came.
int Drain() {
  MSG msg;
  int quit = -1;
  // PeekMessageA returns at once on an empty queue, where GetMessageA would block the test.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT belongs to no window, so it is read here instead of dispatched; its wParam carries
    // the exit code.
    if (msg.message == WM_QUIT) {
      quit = static_cast<int>(msg.wParam);
    } else {
      DispatchMessageA(&msg);
    }
  }
  return quit;
}

TEST(Framework, CreationRunsThePreCreateHookThenOnCreateClientBeforeTheFirstSize) {
  Journal journal;
  auto* frame = new CTestFrame(journal);
  ASSERT_TRUE(CreateFrame(frame));
  HWND hwnd = frame->m_hWnd;
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), frame);
  frame->ShowWindow(SW_SHOW);
  Drain();
  // An ASSERT, since the indexing below needs three entries; more may follow if showing the window
  // sizes it again.
  ASSERT_GE(journal.events.size(), 3u);
  EXPECT_EQ(journal.events[0], "PreCreateWindow");
  EXPECT_EQ(journal.events[1], "OnCreateClient with a window");
  EXPECT_EQ(journal.events[2], "OnSize") << "the first WM_SIZE comes after OnCreateClient";
  RECT outer;
  ASSERT_TRUE(GetWindowRect(hwnd, &outer));
  EXPECT_EQ(outer.right - outer.left, 320) << "the size PreCreateWindow set is the outer size";
  EXPECT_EQ(outer.bottom - outer.top, 240);
  frame->DestroyWindow();
  EXPECT_TRUE(journal.deleted);
}

TEST(Framework, TheMessageMapHandsEachMessageItsUnpackedArguments) {
  Journal journal;
  auto* frame = new CTestFrame(journal);
  ASSERT_TRUE(CreateFrame(frame));
  HWND hwnd = frame->m_hWnd;
  // Left, repeated 3 times, scan code 0x4B, extended, previously down.
  const LPARAM keyBits = static_cast<LPARAM>(3 | 0x4B << 16 | 1 << 24 | 1 << 30);
  SendMessageA(hwnd, WM_KEYDOWN, 37, keyBits);
  EXPECT_EQ(journal.key, 37u);
  EXPECT_EQ(journal.repeat, 3u);
  // The high word of keyBits is 0x4B with bits 8 and 14 set (24 - 16 and 30 - 16), which gives
  // 0x414B; the low word is the repeat count 3.
  EXPECT_EQ(journal.flags, static_cast<UINT>(keyBits >> 16 & 0xFFFF));

  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(journal.width, 300);
  EXPECT_EQ(journal.height, 200);

  SendMessageA(hwnd, WM_ACTIVATEAPP, TRUE, 1234);
  EXPECT_EQ(journal.active, TRUE);
  EXPECT_EQ(journal.thread, 1234u);
  // Sent after TRUE, so FALSE must come from this message and not from an earlier value.
  SendMessageA(hwnd, WM_ACTIVATEAPP, FALSE, 99);
  EXPECT_EQ(journal.active, FALSE);

  // A message the map does not name goes to the window system, not to a handler.
  const size_t before = journal.events.size();
  SendMessageA(hwnd, WM_NULL, 0, 0);
  EXPECT_EQ(journal.events.size(), before);
  frame->DestroyWindow();
}

TEST(Framework, PostedMessagesReachTheHandlerThroughTheQueue) {
  Journal journal;
  auto* frame = new CTestFrame(journal);
  ASSERT_TRUE(CreateFrame(frame));
  // Posting only queues the message, while SendMessageA in the other tests runs the handler before
  // it returns.
  ASSERT_TRUE(PostMessageA(frame->m_hWnd, WM_KEYDOWN, 39, 1));
  EXPECT_EQ(journal.key, 0u) << "not before the queue is pumped";
  Drain();
  EXPECT_EQ(journal.key, 39u);
  frame->DestroyWindow();
}

TEST(Framework, ClosingTheMainWindowPostsQuitWithZeroAndDeletesTheFrameLast) {
  Journal journal;
  auto* frame = new CTestFrame(journal);
  ASSERT_TRUE(CreateFrame(frame));
  // Copied because the frame, and m_hWnd with it, is gone after the close.
  HWND hwnd = frame->m_hWnd;
  // The quit message depends on this pointer naming the closing frame; the next test leaves it
  // null and gets none.
  g_app.m_pMainWnd = frame;
  // Empties the queue of what creation left, so the last Drain sees only what the close posted.
  Drain();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);  // a frame's close destroys its window
  EXPECT_TRUE(journal.deleted);
  EXPECT_EQ(journal.hwndWhenDeleted, nullptr) << "m_hWnd is cleared before the frame is deleted";
  EXPECT_EQ(g_app.m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
  EXPECT_EQ(Drain(), 0) << "the quit message, exit code 0";
}

TEST(Framework, ClosingAnotherWindowPostsNoQuit) {
  Journal journal;
  auto* frame = new CTestFrame(journal);
  ASSERT_TRUE(CreateFrame(frame));
  // g_app is shared by all tests here, so the pointer is set explicitly instead of relying on what
  // ran before.
  g_app.m_pMainWnd = nullptr;
  SendMessageA(frame->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(journal.deleted);
  EXPECT_EQ(Drain(), -1);
}

// `name` also becomes the test's name suffix, so it must be unique and hold only characters
// GoogleTest accepts there.
struct FailingHook {
  const char* name;
  BOOL preCreate, createClient;
};

void PrintTo(const FailingHook& hook, std::ostream* out) {
  *out << hook.name;
}

class FailedCreation : public ::testing::TestWithParam<FailingHook> {};

// The two cases fail at different depths: PreCreateWindow before there is a window, OnCreateClient
// with one attached that has to be destroyed again. Both must end with the frame deleted and
// m_hWnd null.
TEST_P(FailedCreation, DeletesTheFrameAndLeavesNoWindow) {
  Journal journal;
  auto* frame = new CTestFrame(journal, GetParam().preCreate, GetParam().createClient);
  EXPECT_FALSE(CreateFrame(frame));  // `frame` is gone now
  EXPECT_TRUE(journal.deleted);
  EXPECT_EQ(journal.hwndWhenDeleted, nullptr);
  EXPECT_EQ(Drain(), -1) << "no quit message: it was never the main window";
}

INSTANTIATE_TEST_SUITE_P(Hooks, FailedCreation,
                         ::testing::Values(FailingHook{"PreCreateWindow", FALSE, TRUE},
                                           FailingHook{"OnCreateClient", TRUE, FALSE}),
                         [](const ::testing::TestParamInfo<FailingHook>& info) { return info.param.name; });

}  // namespace
