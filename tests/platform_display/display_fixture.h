// What the display-mode tests share: requests as the program builds them,
// and a fixture that starts SDL video and takes every window it made out of
// full screen again afterwards.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_state.h"
#include "handles.h"
#include "platform/display_modes.h"
#include "seams.h"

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
    platform::seams::hooks() = platform::seams::Hooks{};
    std::string error;
    ASSERT_TRUE(platform::EnsureVideo(&error)) << error;
  }
  void TearDown() override {
    platform::ResetDisplayState();
    for (SDL_Window* w : windows_) {
      platform::ForgetWindow(w);
      SDL_DestroyWindow(w);
    }
    platform::seams::hooks() = platform::seams::Hooks{};
  }
  // A borderless pop-up at the origin, as the full-screen frame makes it.
  SDL_Window* Popup(int width = 640, int height = 480) {
    SDL_Window* w = SDL_CreateWindow("popup", 0, 0, width, height, SDL_WINDOW_BORDERLESS);
    EXPECT_NE(w, nullptr) << SDL_GetError();
    if (w != nullptr) windows_.push_back(w);
    return w;
  }
  static bool FullScreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0; }

  std::vector<SDL_Window*> windows_;
};
