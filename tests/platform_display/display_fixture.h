// What the display-mode tests share: requests as the program builds them,
// and a fixture that starts with a fresh home connected to the display and
// makes full-screen pop-ups as the program's frame does.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "platform_linux_testing/linux_testing.h"

constexpr DWORD kSizeAndDepth = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;

inline DEVMODEA Request(DWORD width, DWORD height, DWORD bits, DWORD fields = kSizeAndDepth) {
  DEVMODEA dm{};
  dm.dmSize = sizeof(DEVMODEA);
  dm.dmPelsWidth = width;
  dm.dmPelsHeight = height;
  dm.dmBitsPerPel = bits;
  dm.dmFields = fields;
  return dm;
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::Reset();
    std::string error;
    ASSERT_TRUE(platform::testing::StartVideo(&error)) << error;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "DisplayTestPopup";
    RegisterClassA(&windowClass);
  }
  void TearDown() override { platform::testing::Reset(); }
  // A borderless pop-up at the origin, as the full-screen frame makes it; it
  // is shown in the switched mode when there is one.
  HWND Popup(int width = 640, int height = 480) {
    HWND w =
        CreateWindowExA(WS_EX_APPWINDOW, "DisplayTestPopup", "popup", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                        width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(w, nullptr) << SDL_GetError();
    return w;
  }
  static SDL_Window* Native(HWND w) { return static_cast<SDL_Window*>(platform::testing::NativeWindowOf(w)); }
  static bool FullScreen(HWND w) {
    return Native(w) != nullptr && (SDL_GetWindowFlags(Native(w)) & SDL_WINDOW_FULLSCREEN) != 0;
  }
};
