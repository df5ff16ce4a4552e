// A key held down on the keyboard of the test's X server, as a user holds
// one: xdotool presses it through XTEST, the server's own auto-repeat
// repeats it, and the home's window procedure sees one press, then repeats
// marked as such (the key was down before), then one release.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "platform/win32.h"
#include "platform_testing/testing.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;

struct KeyMessage {
  UINT message;
  WPARAM key;
  LPARAM lParam;
};
std::vector<KeyMessage> g_keys;

LRESULT CALLBACK RecordKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) g_keys.push_back({message, wParam, lParam});
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST(HeldKey, ReachesTheWindowProcedureAsAPressRepeatsMarkedAsSuchAndARelease) {
  platform::testing::Reset();
  g_keys.clear();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &RecordKeys;
  windowClass.lpszClassName = "HeldKey";
  ASSERT_TRUE(RegisterClassA(&windowClass));
  HWND hwnd = CreateWindowExA(0, "HeldKey", "held key", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  Pump();

  const e2e::XDisplay display{e2e::Environment()};
  const auto window = display.WaitForWindow("held key");
  ASSERT_TRUE(window.has_value()) << "the window is not on the screen";
  // The server's auto-repeat, made brisk: first repeat after 200 ms, then 30 a second.
  ASSERT_TRUE(e2e::RunCommand({"xset", "r", "on", "r", "rate", "200", "30"}, display.Env(), 5s).Succeeded());
  // Held for a second: about 24 repeats.
  const e2e::CommandResult held = e2e::RunCommand(
      {"xdotool", "windowfocus", "--sync", window->id, "keydown", "Left", "sleep", "1", "keyup", "Left"},
      display.Env(), 10s);
  ASSERT_TRUE(held.Succeeded());
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while ((g_keys.empty() || g_keys.back().message != WM_KEYUP) &&
         std::chrono::steady_clock::now() < deadline) {
    Pump();
    std::this_thread::sleep_for(10ms);
  }

  ASSERT_GE(g_keys.size(), 3u) << "no press, repeat and release";
  const KeyMessage& first = g_keys.front();
  EXPECT_EQ(first.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(HIWORD(first.lParam) & (KF_REPEAT | KF_UP), 0u) << "the first press: the key was up before";
  int repeats = 0;
  for (size_t i = 1; i + 1 < g_keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_keys[i].message, static_cast<UINT>(WM_KEYDOWN)) << "a release before the key was let go";
    EXPECT_EQ(HIWORD(g_keys[i].lParam) & (KF_REPEAT | KF_UP), static_cast<UINT>(KF_REPEAT))
        << "a repeat: the key was down before";
    ++repeats;
  }
  const KeyMessage& last = g_keys.back();
  EXPECT_EQ(last.message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(HIWORD(last.lParam) & (KF_REPEAT | KF_UP), static_cast<UINT>(KF_REPEAT | KF_UP));
  for (const KeyMessage& k : g_keys) {
    EXPECT_EQ(k.key, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(LOWORD(k.lParam), 1u);
  }
  // 800 ms of repeats at 30 a second; far fewer would mean the repeats were not the server's.
  std::printf("[ measured ] held for 1 s: 1 press, %d repeats, 1 release\n", repeats);
  EXPECT_GE(repeats, 10);
  DestroyWindow(hwnd);
  platform::testing::Reset();
}

}  // namespace
