// The queue's funnels (platform_core/queue.h), which every home calls: the
// exact message and lParam of each kind of key event, the exact sequence of
// a focus change, and a close posted to every window that is not being
// destroyed.
#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <vector>

#include "platform/win32.h"
#include "platform_core/queue.h"
#include "platform_testing/testing.h"

namespace {

namespace pt = platform::testing;

struct Posted {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted& o) const {
    return hwnd == o.hwnd && message == o.message && wParam == o.wParam && lParam == o.lParam;
  }
};

void PrintTo(const Posted& p, std::ostream* out) {
  *out << std::hex << "{hwnd 0x" << reinterpret_cast<std::uintptr_t>(p.hwnd) << ", message 0x" << p.message
       << ", wParam 0x" << p.wParam << ", lParam 0x" << p.lParam << "}";
}

// Everything posted, in order, taken off the queue.
std::vector<Posted> TakePosted() {
  std::vector<Posted> posted;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_PAINT) posted.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
  }
  return posted;
}

class QueueFunnels : public ::testing::Test {
 protected:
  void SetUp() override { pt::Reset(); }
  void TearDown() override { pt::Reset(); }
};

const HWND kWindow = reinterpret_cast<HWND>(0x4321);

TEST_F(QueueFunnels, AKeyEventBecomesItsMessageWithTheKeysFlagsInLParam) {
  struct Case {
    const char* name;
    bool down, repeat;
    UINT scanCode;
    UINT message;
    LPARAM lParam;  // count 1, scan code in bits 16..23, bit 30 previously down, bit 31 going up
  };
  const Case cases[] = {
      {"first press", true, false, 0, WM_KEYDOWN, 0x00000001},
      {"first press with a scan code", true, false, 0x50, WM_KEYDOWN, 0x00500001},
      {"auto-repeat", true, true, 0, WM_KEYDOWN, 0x40000001},
      {"auto-repeat with a scan code", true, true, 0x50, WM_KEYDOWN, 0x40500001},
      {"release", false, false, 0, WM_KEYUP, 0xC0000001},
      {"release with a scan code", false, false, 0x4F, WM_KEYUP, 0xC04F0001},
      {"a release is never a repeat", false, true, 0, WM_KEYUP, 0xC0000001},
      {"only the scan code's low byte", true, false, 0x1E2, WM_KEYDOWN, 0x00E20001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PostKey(kWindow, VK_LEFT, c.down, c.repeat, c.scanCode);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{kWindow, c.message, VK_LEFT, c.lParam}}));
  }
}

// The repeat count and flags as the framework's handler unpacks them: what
// the program reads of a held key.
TEST_F(QueueFunnels, AHeldKeyReadsAsOnePressThenRepeatsThenOneRelease) {
  platform::PostKey(kWindow, VK_UP, true, false);
  platform::PostKey(kWindow, VK_UP, true, true);
  platform::PostKey(kWindow, VK_UP, true, true);
  platform::PostKey(kWindow, VK_UP, false, false);
  std::vector<UINT> flags;
  for (const Posted& p : TakePosted()) {
    EXPECT_EQ(LOWORD(p.lParam), 1u) << "each message counts one key stroke";
    flags.push_back(HIWORD(p.lParam));
  }
  EXPECT_EQ(flags, (std::vector<UINT>{0, KF_REPEAT, KF_REPEAT, KF_REPEAT | KF_UP}));
}

TEST_F(QueueFunnels, AFocusChangeTellsTheApplicationOnlyWhenItsActivationChanges) {
  struct Step {
    const char* name;
    bool focused;
    std::vector<Posted> posted;
  };
  // A fresh state counts as active, as the program starts with the focus.
  const Step steps[] = {
      {"focus lost", false, {{kWindow, WM_KILLFOCUS, 0, 0}, {kWindow, WM_ACTIVATEAPP, FALSE, 0}}},
      {"lost again", false, {{kWindow, WM_KILLFOCUS, 0, 0}}},
      {"focus gained", true, {{kWindow, WM_ACTIVATEAPP, TRUE, 0}, {kWindow, WM_SETFOCUS, 0, 0}}},
      {"gained again", true, {{kWindow, WM_SETFOCUS, 0, 0}}},
      {"lost once more", false, {{kWindow, WM_KILLFOCUS, 0, 0}, {kWindow, WM_ACTIVATEAPP, FALSE, 0}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    platform::SetFocused(kWindow, step.focused);
    EXPECT_EQ(TakePosted(), step.posted);
  }
}

// Windows of a class whose procedure, on WM_DESTROY, asks for a close of
// every window: the one being destroyed is left out.
bool g_anyDuringDestroy = false;

LRESULT CALLBACK CloseAllOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) g_anyDuringDestroy = platform::PostToEveryWindow(WM_CLOSE);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &CloseAllOnDestroy;
  windowClass.lpszClassName = "QueueFunnels";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "QueueFunnels", "funnels", WS_OVERLAPPEDWINDOW, 0, 0, 160, 120, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST_F(QueueFunnels, ACloseOfEveryWindowReachesEachWindowNotBeingDestroyed) {
  EXPECT_FALSE(platform::PostToEveryWindow(WM_CLOSE)) << "no window yet";
  EXPECT_TRUE(TakePosted().empty());

  HWND a = MakeWindow(), b = MakeWindow(), c = MakeWindow();
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  TakePosted();
  EXPECT_TRUE(platform::PostToEveryWindow(WM_CLOSE));
  std::vector<Posted> posted = TakePosted();
  EXPECT_EQ(posted, (std::vector<Posted>{{a, WM_CLOSE, 0, 0}, {b, WM_CLOSE, 0, 0}, {c, WM_CLOSE, 0, 0}}));

  // Asked while b is being destroyed: only a and c.
  ASSERT_TRUE(DestroyWindow(b));
  EXPECT_TRUE(g_anyDuringDestroy);
  posted = TakePosted();
  EXPECT_EQ(posted, (std::vector<Posted>{{a, WM_CLOSE, 0, 0}, {c, WM_CLOSE, 0, 0}}));

  DestroyWindow(a);
  TakePosted();
  // c's own destruction: no other window is left.
  DestroyWindow(c);
  EXPECT_FALSE(g_anyDuringDestroy);
  EXPECT_TRUE(TakePosted().empty());
}

}  // namespace
