// Display-mode switches against a list of modes the test offers, with real
// SDL windows on the 640 x 480 Xvfb screen for the full-screen part.
#include <vector>

#include "display_fixture.h"

namespace {

using platform::DisplayMode;

// Reads the current settings as a program does before it switches, so that they can be handed back
// later. The check is an EXPECT because a fatal gtest assertion needs a function that returns
// void.
DEVMODEA Saved() {
  DEVMODEA dm{};
  dm.dmSize = sizeof(DEVMODEA);
  EXPECT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm), TRUE);
  return dm;
}

// The offered modes get the window system's numbers of their places in the
// list, so a granted mode is the offered one, number and all.
class OfferedDisplayModes : public DisplayTest {
 protected:
  // The list is taken by value, so numbering it leaves the caller's table as it was. The desktop
  // mode is passed on with the index it came with, even when the list holds the same mode under
  // another number.
  void Offer(std::vector<DisplayMode> modes, DisplayMode desktop) {
    for (size_t i = 0; i < modes.size(); ++i) modes[i].index = static_cast<int>(i);
    platform::testing::OfferDisplayModes(modes, desktop);
  }
};

TEST_F(OfferedDisplayModes, TeardownSequenceEndsInTheDesktopMode) {
  const DisplayMode desktop = DisplayMode{1024, 768, 32, 8, 60};
  struct Case {
    const char* name;
    std::vector<DisplayMode> offered;
  };
  // In the first row the desktop's entry in the list is numbered 2, while the desktop passed
  // beside it keeps its own index. Comparing modes includes the index, so the checks below ask for
  // the desktop's own record. The second row shows that the way back does not depend on the list.
  const Case cases[] = {
      {"desktop among the offered modes",
       {DisplayMode{640, 480, 32, 8, 60}, DisplayMode{800, 600, 32, 8, 60}, desktop}},
      {"desktop not among them", {DisplayMode{640, 480, 32, 8, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offer(c.offered, desktop);
    // This has to be read before the switch. Afterwards the current settings describe 640 x 480,
    // and the last step would go there instead of to the desktop.
    const DEVMODEA saved = Saved();
    EXPECT_EQ(saved.dmPelsWidth, 1024u);
    EXPECT_EQ(saved.dmPelsHeight, 768u);

    DEVMODEA mode = Request(640, 480, 32);
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{640, 480, 32, 8, 60, 0}));
    // The pop-up is made after the switch, since a window that is already there does not go full
    // screen with it.
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(FullScreen(popup));

    // With a null mode, CDS_TEST only asks whether the way back is open. The CDS_RESET after it
    // does the work and takes the pop-up out of full screen too.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(platform::testing::CurrentDisplayMode(), desktop);
    EXPECT_FALSE(FullScreen(popup));
    // A second return, now naming the saved mode, has to succeed although the desktop is already
    // back, and it must not count as a new switch. The copy is needed because saved is const and
    // the call takes a non-const pointer.
    DEVMODEA again = saved;
    EXPECT_EQ(ChangeDisplaySettingsA(&again, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(platform::testing::CurrentDisplayMode(), desktop);
    EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
    EXPECT_FALSE(FullScreen(popup));
  }
}

TEST_F(OfferedDisplayModes, ResetWithAModeGoesToTheDesktopOrAnOfferedModeOnly) {
  const DisplayMode desktop = DisplayMode{1024, 768, 32, 8, 60};
  // The desktop's 1024 x 768 is left out of the list, so the last step succeeds only because a
  // reset accepts the desktop's mode in its own right.
  Offer({DisplayMode{640, 480, 32, 8, 60}, DisplayMode{800, 600, 32, 8, 60}}, desktop);
  DEVMODEA fullScreen = Request(640, 480, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&fullScreen, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);

  DEVMODEA missing = Request(1280, 1024, 32);
  EXPECT_EQ(ChangeDisplaySettingsA(&missing, CDS_RESET), DISP_CHANGE_BADMODE);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{640, 480, 32, 8, 60, 0}))
      << "a refused mode changes nothing";

  // CDS_RESET does not always mean the desktop: with an offered mode it goes straight from one
  // mode to the other, here to the one at place 1.
  DEVMODEA offered = Request(800, 600, 32);
  EXPECT_EQ(ChangeDisplaySettingsA(&offered, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{800, 600, 32, 8, 60, 1}));

  // Naming the desktop's size and depth ends the switch as a null mode does. SwitchedDisplayMode
  // is then empty rather than holding a mode equal to the desktop's.
  DEVMODEA toDesktop = Request(1024, 768, 32);
  EXPECT_EQ(ChangeDisplaySettingsA(&toDesktop, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), desktop);
  EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
}

TEST_F(OfferedDisplayModes, FieldsNotFlaggedTakeTheCurrentModesValues) {
  // The desktop is the first of the offered modes, so after each reset the fields a request leaves
  // unflagged are filled from 640 x 480 at 32 bits.
  Offer(
      {DisplayMode{640, 480, 32, 8, 60}, DisplayMode{640, 480, 16, 5, 60}, DisplayMode{800, 600, 32, 8, 60}},
      DisplayMode{640, 480, 32, 8, 60});
  struct Case {
    const char* name;
    DEVMODEA mode;
    DisplayMode expected;
  };
  // Values without their flag are ones that would spoil the match if they were read. A depth of 16
  // joins the current 640 x 480 and finds place 1; 800 x 600 joins the current 32 bits and finds
  // place 2. A width of 800 alone would make 800 x 480, which is not offered. The row whose
  // expected mode has width 0 is a refusal.
  const Case cases[] = {
      {"depth only", Request(1, 1, 16, DM_BITSPERPEL), DisplayMode{640, 480, 16, 5, 60, 1}},
      {"size only", Request(800, 600, 8, DM_PELSWIDTH | DM_PELSHEIGHT), DisplayMode{800, 600, 32, 8, 60, 2}},
      {"width only is not a mode", Request(800, 1, 1, DM_PELSWIDTH), DisplayMode{}},
      {"nothing flagged: the current mode", Request(1, 1, 1, 0), DisplayMode{640, 480, 32, 8, 60, 0}},
  };
  // Each row is copied, since the table is const and the call takes a non-const pointer to the
  // mode.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the rows would depend on each other: the first leaves 16 bits in force,
    // and the second would then ask for 800 x 600 at 16 bits, which is not offered.
    ChangeDisplaySettingsA(nullptr, CDS_RESET);
    const LONG result = ChangeDisplaySettingsA(&c.mode, CDS_FULLSCREEN);
    if (c.expected.width == 0) {
      EXPECT_EQ(result, DISP_CHANGE_BADMODE);
      EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
      continue;
    }
    EXPECT_EQ(result, DISP_CHANGE_SUCCESSFUL);
    ASSERT_TRUE(platform::testing::SwitchedDisplayMode().has_value());
    EXPECT_EQ(*platform::testing::SwitchedDisplayMode(), c.expected);
  }
}

TEST_F(OfferedDisplayModes, RefreshRateIsTheHighestUnlessOneIsAskedFor) {
  // The highest rate stands in the middle, so neither the first nor the last match can pass for
  // it.
  Offer(
      {DisplayMode{640, 480, 32, 8, 60}, DisplayMode{640, 480, 32, 8, 85}, DisplayMode{640, 480, 32, 8, 75}},
      DisplayMode{1024, 768, 32, 8, 60});
  struct Case {
    const char* name;
    DWORD fields;
    DWORD frequency;
    int expectedHz;  // 0: refused
  };
  // The first row carries a rate of 60 without its flag, so the 60 is ignored and 85 wins. With
  // the flag, 0 and 1 both stand for the display's default and also give 85. Other rates have to
  // be met exactly: 75 gives 75, and 100 is refused rather than lowered to 85.
  const Case cases[] = {
      {"not flagged", kSizeAndDepth, 60, 85},
      {"flagged 60", kSizeAndDepth | DM_DISPLAYFREQUENCY, 60, 60},
      {"flagged 75", kSizeAndDepth | DM_DISPLAYFREQUENCY, 75, 75},
      {"flagged default (0)", kSizeAndDepth | DM_DISPLAYFREQUENCY, 0, 85},
      {"flagged default (1)", kSizeAndDepth | DM_DISPLAYFREQUENCY, 1, 85},
      {"flagged 100, not offered", kSizeAndDepth | DM_DISPLAYFREQUENCY, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row from the desktop's mode, so a refused row cannot lean on the switch of the
    // row before.
    ChangeDisplaySettingsA(nullptr, CDS_RESET);
    DEVMODEA mode = Request(640, 480, 32, c.fields);
    mode.dmDisplayFrequency = c.frequency;
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (c.expectedHz == 0) {
      EXPECT_EQ(result, DISP_CHANGE_BADMODE);
      continue;
    }
    ASSERT_EQ(result, DISP_CHANGE_SUCCESSFUL);
    // The current settings report the switched mode, refresh rate included.
    DEVMODEA now{};
    now.dmSize = sizeof(DEVMODEA);
    ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now), TRUE);
    EXPECT_EQ(now.dmPelsWidth, 640u);
    EXPECT_EQ(now.dmPelsHeight, 480u);
    EXPECT_EQ(now.dmDisplayFrequency, static_cast<DWORD>(c.expectedHz));
  }
}

TEST_F(OfferedDisplayModes, TestingAModeChangesNothing) {
  const DisplayMode desktop = DisplayMode{1024, 768, 32, 8, 60};
  Offer({DisplayMode{640, 480, 32, 8, 60}}, desktop);
  DEVMODEA offered = Request(640, 480, 32);
  DEVMODEA missing = Request(800, 600, 32);
  // CDS_TEST gives the answers a real switch would, success for the offered mode and BADMODE for
  // the missing one, but puts no mode in force even with CDS_FULLSCREEN beside it.
  EXPECT_EQ(ChangeDisplaySettingsA(&offered, CDS_FULLSCREEN | CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(ChangeDisplaySettingsA(&missing, CDS_FULLSCREEN | CDS_TEST), DISP_CHANGE_BADMODE);
  EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), desktop);

  // The same in the other direction: with a switch in force, testing both ways back, by the
  // desktop's mode and by null, succeeds and still leaves 640 x 480 in place.
  ASSERT_EQ(ChangeDisplaySettingsA(&offered, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  DEVMODEA toDesktop = Request(1024, 768, 32);
  EXPECT_EQ(ChangeDisplaySettingsA(&toDesktop, CDS_RESET | CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{640, 480, 32, 8, 60, 0}));
}

TEST_F(OfferedDisplayModes, AForcedFailureRefusesEveryChangeAndKeepsTheMode) {
  Offer({DisplayMode{640, 480, 32, 8, 60}}, DisplayMode{1024, 768, 32, 8, 60});
  DEVMODEA mode = Request(640, 480, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  HWND popup = Popup();
  ASSERT_NE(popup, nullptr);

  // One FailCall lasts until ClearFailures, so all three changes below fail and not just the
  // first. The last of them asks for the mode already in force and is refused as well.
  platform::testing::FailCall(platform::testing::Call::ChangeDisplaySettingsA);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_TEST), DISP_CHANGE_FAILED);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_FAILED);
  EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{640, 480, 32, 8, 60, 0}));
  EXPECT_TRUE(FullScreen(popup));

  // The same null reset now works and takes the pop-up out of full screen, so the refused calls
  // have left nothing behind that blocks the way back.
  platform::testing::ClearFailures();
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(platform::testing::CurrentDisplayMode(), (DisplayMode{1024, 768, 32, 8, 60}));
  EXPECT_FALSE(FullScreen(popup));
}

// ChangeDisplaySettingsA is the core's, for every home: a forced failure
// refuses each kind of change before the DEVMODEA is read (a mode never
// offered fails rather than being a bad mode) and before the home is asked
// to show or leave full screen, with or without a switch in force.
TEST_F(OfferedDisplayModes, AForcedFailureRefusesEveryKindOfChangeBeforeTheHomeIsAsked) {
  const DisplayMode desktop = DisplayMode{1024, 768, 32, 8, 60};
  // Carries the index 0 that Offer gives the first place, so it equals the granted mode in every
  // field.
  const DisplayMode program = DisplayMode{640, 480, 32, 8, 60, 0};
  Offer({program}, desktop);
  struct Change {
    const char* name;
    // When false, a null pointer is passed and the row's empty DEVMODEA is not used.
    bool withMode;
    DEVMODEA mode;
    DWORD flags;
  };
  const Change changes[] = {
      {"full screen in an offered mode", true, Request(640, 480, 32), CDS_FULLSCREEN},
      {"an offered mode without CDS_FULLSCREEN", true, Request(640, 480, 32), 0},
      {"testing an offered mode", true, Request(640, 480, 32), CDS_FULLSCREEN | CDS_TEST},
      {"a mode never offered", true, Request(1280, 1024, 32), CDS_FULLSCREEN},
      {"the desktop's mode with CDS_RESET", true, Request(1024, 768, 32), CDS_RESET},
      {"testing the way back", false, {}, CDS_TEST},
      {"back to the desktop", false, {}, CDS_RESET},
      {"back to the desktop without flags", false, {}, 0},
  };
  struct Before {
    const char* name;
    bool switched;
  };
  for (const Before before : {Before{"in the desktop's mode", false}, Before{"switched", true}}) {
    SCOPED_TRACE(before.name);
    // The round before ends with the failure still in force, and the reset on the next line would
    // be refused.
    platform::testing::ClearFailures();
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
    DEVMODEA fullScreen = Request(640, 480, 32);
    if (before.switched) {
      ASSERT_EQ(ChangeDisplaySettingsA(&fullScreen, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    }
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The pop-up is made after the switch, if there is one, so it is full screen in the second
    // round and an ordinary window in the first. Both states have to survive the refused changes.
    ASSERT_EQ(FullScreen(popup), before.switched);
    const DisplayMode expected = before.switched ? program : desktop;

    int told = 0;
    platform::testing::OnCall([&](platform::testing::Call call) {
      if (call == platform::testing::Call::ChangeDisplaySettingsA) ++told;
    });
    platform::testing::FailCall(platform::testing::Call::ChangeDisplaySettingsA);
    for (Change c : changes) {
      SCOPED_TRACE(c.name);
      // The count is compared with its value just before the call, so one extra or missing notice
      // shows up in the row that caused it.
      const int toldBefore = told;
      EXPECT_EQ(ChangeDisplaySettingsA(c.withMode ? &c.mode : nullptr, c.flags), DISP_CHANGE_FAILED);
      EXPECT_EQ(told, toldBefore + 1) << "the observer is told of every call";
      EXPECT_EQ(platform::testing::CurrentDisplayMode(), expected);
      EXPECT_EQ(platform::testing::SwitchedDisplayMode().has_value(), before.switched);
      EXPECT_EQ(FullScreen(popup), before.switched) << "the home was not asked to change its full screen";
      EXPECT_EQ(platform::testing::IsFullScreen(popup), before.switched);
      // Reading the mode is no change: it still answers.
      DEVMODEA now{};
      now.dmSize = sizeof(DEVMODEA);
      ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now), TRUE);
      EXPECT_EQ(now.dmPelsWidth, static_cast<DWORD>(expected.width));
    }
    // The observer holds a reference to told, which ends with this round. If it stayed in place,
    // the next round's reset would call it with that reference dangling.
    platform::testing::OnCall(nullptr);
    ASSERT_TRUE(DestroyWindow(popup));
  }
}

// A display that does not know its refresh rate (the browser's canvas has
// none): the current settings flag a refresh rate of 0, the display's
// default, and the program's whole sequence works with them.
TEST_F(OfferedDisplayModes, AnUnknownRefreshRateIsReportedAsTheDefaultAndTheSequenceStillWorks) {
  // The only offered mode is the desktop's own, so the mode itself cannot show whether a switch is
  // in force. The pop-up's full-screen state and SwitchedDisplayMode have to tell.
  const DisplayMode canvas = DisplayMode{640, 480, 32, 8, 0};
  Offer({canvas}, canvas);
  const DEVMODEA saved = Saved();
  EXPECT_EQ(saved.dmFields, kSizeAndDepth | DM_DISPLAYFREQUENCY);
  EXPECT_EQ(saved.dmDisplayFrequency, 0u);

  DEVMODEA mode = Request(640, 480, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  HWND popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(FullScreen(popup)) << "the desktop's own mode is still a switch to full screen";

  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  // The saved settings equal both the desktop's mode and the offered one. With CDS_RESET they mean
  // the desktop and leave no switch; with CDS_FULLSCREEN, further down, the same values start one.
  DEVMODEA again = saved;
  EXPECT_EQ(ChangeDisplaySettingsA(&again, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(platform::testing::SwitchedDisplayMode().has_value());
  EXPECT_FALSE(FullScreen(popup));
  DEVMODEA fullScreenAgain = saved;
  EXPECT_EQ(ChangeDisplaySettingsA(&fullScreenAgain, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL)
      << "the saved settings, refresh rate 0 included, name the mode again";
}

TEST_F(OfferedDisplayModes, OnlyPopupsMadeAfterTheSwitchGoFullScreenAndTheResetTakesThemOut) {
  Offer({DisplayMode{640, 480, 32, 8, 60}}, DisplayMode{640, 480, 32, 8, 60});
  HWND early = Popup();
  ASSERT_NE(early, nullptr);
  EXPECT_FALSE(FullScreen(early)) << "no switch, nothing to apply";

  DEVMODEA mode = Request(640, 480, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(FullScreen(early)) << "a window made before the switch stays as it is";
  // One pop-up is destroyed while full screen and the other is left for the reset, which has to
  // cope with the missing window and still take out the one that remains.
  HWND kept = Popup();
  HWND destroyed = Popup();
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(destroyed, nullptr);
  ASSERT_TRUE(FullScreen(kept));
  ASSERT_TRUE(platform::testing::IsFullScreen(destroyed));

  ASSERT_TRUE(DestroyWindow(destroyed));
  EXPECT_FALSE(platform::testing::IsFullScreen(destroyed));
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(FullScreen(kept));
  EXPECT_FALSE(platform::testing::IsFullScreen(kept));
}

// A mode the screen cannot show (none of its modes is as large, so SDL has
// none to give) is refused where the window system is asked: for a window
// already shown full screen. The switch then fails and changes nothing: the
// mode granted before stays, and the window stays in it. With no such
// window nothing is asked yet, and the grant stands.
TEST_F(OfferedDisplayModes, AModeTheScreenCannotShowIsRefusedForAShownFullScreenWindow) {
  // 4096 x 3072 is on the list, so matching accepts it; only the window system can find that the
  // 640 x 480 screen has no such mode.
  Offer({DisplayMode{640, 480, 32, 8, 60}, DisplayMode{4096, 3072, 32, 8, 60}},
        DisplayMode{640, 480, 32, 8, 60});
  DEVMODEA small = Request(640, 480, 32);
  DEVMODEA large = Request(4096, 3072, 32);
  ASSERT_EQ(ChangeDisplaySettingsA(&large, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL)
      << "no window to refuse it";
  // Replaces the grant of the large mode before a pop-up is made, since a new pop-up is shown in
  // whatever mode is in force.
  ASSERT_EQ(ChangeDisplaySettingsA(&small, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  HWND popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(FullScreen(popup));

  // The answer is FAILED and not BADMODE, because the mode is on the list and the refusal comes
  // later, from the window.
  EXPECT_EQ(ChangeDisplaySettingsA(&large, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
  const auto kept = platform::testing::SwitchedDisplayMode();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, 640);
  EXPECT_EQ(kept->height, 480);
  EXPECT_TRUE(FullScreen(popup));
  // SDL's own record of the window's mode is read as well as the home's: both have to say 640 x
  // 480, or the window would be left set to a mode that was never granted to it.
  SDL_DisplayMode shown{};
  ASSERT_EQ(SDL_GetWindowDisplayMode(Native(popup), &shown), 0);
  EXPECT_EQ(shown.w, 640);
  EXPECT_EQ(shown.h, 480);

  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_RESET), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(FullScreen(popup));
}

}  // namespace
