// Display modes of the real Xvfb screen, SCREEN_WIDTH x SCREEN_HEIGHT.
#include <cstring>

#include "display_fixture.h"

namespace {

// Named after the screen, so that the two screens' runs have distinct names.
class REAL_DISPLAY_SUITE : public DisplayTest {};

// The same facts are read twice, through the Win32 call and through the testing interface, so that
// the two views cannot drift apart.
TEST_F(REAL_DISPLAY_SUITE, CurrentSettingsAreTheScreenAt32BitsAndKeepTheCallersHeader) {
  DEVMODEA dm{};
  dm.dmSize = sizeof(DEVMODEA);
  dm.dmDriverExtra = 0;
  ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm), TRUE);
  EXPECT_EQ(dm.dmPelsWidth, static_cast<DWORD>(SCREEN_WIDTH));
  EXPECT_EQ(dm.dmPelsHeight, static_cast<DWORD>(SCREEN_HEIGHT));
  EXPECT_EQ(dm.dmBitsPerPel, 32u);
  // The mask makes this a check that these four flags are present; further flags may be set
  // without failing it.
  EXPECT_EQ(dm.dmFields & (kSizeAndDepth | DM_DISPLAYFREQUENCY), kSizeAndDepth | DM_DISPLAYFREQUENCY);
  // The literal 156 pins the size of the ANSI structure as well as the header: a changed DEVMODEA
  // layout would fail here even though dmSize was filled from sizeof.
  EXPECT_EQ(dm.dmSize, 156);
  EXPECT_EQ(dm.dmDriverExtra, 0);

  const platform::DisplayMode current = platform::testing::CurrentDisplayMode();
  EXPECT_EQ(current.width, SCREEN_WIDTH);
  EXPECT_EQ(current.height, SCREEN_HEIGHT);
  EXPECT_EQ(current.bitsPerPixel, 32);
  EXPECT_EQ(current.bitsPerChannel, 8);
  // Without a switch this optional is empty, although the current mode is still known.
  EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
}

TEST_F(REAL_DISPLAY_SUITE, OnlyThePrimaryDisplaysCurrentSettingsAreEnumerated) {
  struct Case {
    const char* name;
    LPCSTR device;
    DWORD modeNum;
  };
  // Each row departs from the accepted call in one argument. The value -2 is the Win32 number for
  // the registry settings, next to -1 for the current ones.
  const Case cases[] = {
      {"another device", "\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS},
      {"mode number 0", nullptr, 0},
      {"registry settings", nullptr, static_cast<DWORD>(-2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DEVMODEA dm{};
    dm.dmSize = sizeof(DEVMODEA);
    EXPECT_EQ(EnumDisplaySettingsA(c.device, c.modeNum, &dm), FALSE);
    // The structure was zeroed beforehand, so zeros here show that a refused call wrote neither
    // the size nor the field flags.
    EXPECT_EQ(dm.dmPelsWidth, 0u);
    EXPECT_EQ(dm.dmFields, 0u);
  }
  EXPECT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, nullptr), FALSE);
}

TEST_F(REAL_DISPLAY_SUITE, FullScreenIsGrantedOnlyForAModeTheScreenOffers) {
  struct Case {
    const char* name;
    DEVMODEA mode;
    LONG expected;
  };
  // The screen's size is fixed when the test is built, so the expected answer for 640 x 480
  // depends on the build. On a 640 x 480 screen the first two rows make the same request and both
  // succeed.
  const bool programSize = SCREEN_WIDTH == 640 && SCREEN_HEIGHT == 480;
  const Case cases[] = {
      {"the program's 640 x 480 x 32", Request(640, 480, 32),
       programSize ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE},
      {"the screen's size at 32 bits", Request(SCREEN_WIDTH, SCREEN_HEIGHT, 32), DISP_CHANGE_SUCCESSFUL},
      {"the screen's size at 16 bits", Request(SCREEN_WIDTH, SCREEN_HEIGHT, 16), DISP_CHANGE_BADMODE},
      {"larger than the screen", Request(SCREEN_WIDTH + 160, SCREEN_HEIGHT + 120, 32), DISP_CHANGE_BADMODE},
  };
  // The row is copied because ChangeDisplaySettingsA takes a pointer to a non-const DEVMODEA and
  // the table is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the switch of the previous row. Otherwise the refused 16-bit row would still see the
    // mode set by the 32-bit row before it, and the check for no switch would fail.
    ChangeDisplaySettingsA(nullptr, CDS_RESET);
    EXPECT_EQ(ChangeDisplaySettingsA(&c.mode, CDS_FULLSCREEN), c.expected);
    const auto switched = platform::testing::SwitchedDisplayMode();
    if (c.expected != DISP_CHANGE_SUCCESSFUL) {
      EXPECT_FALSE(switched.has_value());
      continue;
    }
    ASSERT_TRUE(switched.has_value());
    EXPECT_EQ(switched->width, static_cast<int>(c.mode.dmPelsWidth));
    EXPECT_EQ(switched->height, static_cast<int>(c.mode.dmPelsHeight));
    EXPECT_EQ(switched->bitsPerPixel, 32);
    EXPECT_EQ(switched->bitsPerChannel, 8);
    EXPECT_GE(switched->index, 0) << "a real mode keeps SDL's number for it";
  }
}

// The program's whole sequence against the real display: save, switch, a
// full-screen pop-up, and the teardown's test and two resets.
TEST_F(REAL_DISPLAY_SUITE, SwitchAndTeardownOnTheRealDisplayEndInTheDesktopMode) {
  DEVMODEA saved{};
  saved.dmSize = sizeof(DEVMODEA);
  ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &saved), TRUE);

  // The screen's own size is requested because it is a mode that either screen can grant.
  DEVMODEA mode = Request(SCREEN_WIDTH, SCREEN_HEIGHT, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  HWND popup = Popup(SCREEN_WIDTH, SCREEN_HEIGHT);
  ASSERT_NE(popup, nullptr) << SDL_GetError();
  EXPECT_TRUE(FullScreen(popup));
  SDL_DisplayMode applied{};
  // Asks SDL which mode the window itself uses for full screen, which the full-screen flag alone
  // does not tell.
  ASSERT_EQ(SDL_GetWindowDisplayMode(Native(popup), &applied), 0) << SDL_GetError();
  EXPECT_EQ(applied.w, SCREEN_WIDTH);
  EXPECT_EQ(applied.h, SCREEN_HEIGHT);

  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(platform::testing::SwitchedDisplayMode().has_value()) << "a test changes nothing";
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  // The second reset arrives when the desktop's mode is already back, and it must still succeed.
  EXPECT_EQ(ChangeDisplaySettingsA(&saved, CDS_RESET), DISP_CHANGE_SUCCESSFUL);

  EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
  // The popup still exists here, so the reset itself has to take the window out of full screen.
  EXPECT_FALSE(FullScreen(popup));
  DEVMODEA after{};
  ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &after), TRUE);
  EXPECT_EQ(after.dmPelsWidth, saved.dmPelsWidth);
  EXPECT_EQ(after.dmPelsHeight, saved.dmPelsHeight);
  EXPECT_EQ(after.dmBitsPerPel, saved.dmBitsPerPel);
}

}  // namespace
