// The Windows build, globe.exe, under Wine on real X servers with a window
// manager (openbox), driven with real key presses and judged by its pixels.
// The scenarios are written once for this build and the Linux one
// (tests/support/scenarios); this suite states how globe.exe runs: each
// scenario has its own X server, openbox and Wine prefix, whose wineserver
// ends with the scenario; a real display-mode switch on Xorg with the dummy
// driver.
//
// Under Wine a decorated window's X window is its client area: Wine keeps
// the Win32 outer rectangle and draws nothing around it, the window manager
// frames it. So the 640 x 480 outer size and the centring are read back from
// the client area and the frame Wine's metrics give it.
//
// Wine's message boxes take `y` for Yes and `n` for No (Escape would answer
// IDCANCEL, which Windows does not offer in a Yes/No box).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "child_process.h"
#include "globe_scenario.h"
#include "globe_session.h"
#include "wine_command.h"
#include "wine_run.h"
#include "x_display.h"
#include "xorg_server.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};
std::optional<FrameExtents> Extents(const XDisplay& display, const std::string& id) {
  FrameExtents e;
  if (std::sscanf(display.Property(id, "_NET_FRAME_EXTENTS").c_str(), "%d, %d, %d, %d", &e.left, &e.right,
                  &e.top, &e.bottom) != 4) {
    return std::nullopt;
  }
  return e;
}

class WineScenario : public Scenario {
 protected:
  WineScenario() : Scenario({"y", "n", "windows-"}) {}

  void SetUp() override {
    if (const std::string why = WhyNoWindowsExecutable(); !why.empty()) GTEST_SKIP() << why;
  }

  void Launch(const std::string& screen) override {
    xvfb_ = std::make_unique<XvfbServer>(screen);
    ASSERT_TRUE(xvfb_->Ready()) << "Xvfb -screen 0 " << screen << " did not start";
    ASSERT_NO_FATAL_FAILURE(LaunchOn(xvfb_->Env(), xvfb_->Display()));
  }

  // Xorg with the dummy driver, which really switches to 640 x 480; skips,
  // saying why, where it cannot start.
  void LaunchForFullScreen() override {
    xorg_ = std::make_unique<XorgDummyServer>();
    if (!xorg_->Ready()) GTEST_SKIP() << "no real display-mode switch here: " << xorg_->Problem();
    ASSERT_EQ(RandrMode(xorg_->Env()), "1024x768") << "the dummy server starts in 1024x768";
    ASSERT_NO_FATAL_FAILURE(LaunchOn(xorg_->Env(), xorg_->Display()));
  }

  // openbox, a prefix and globe.exe at its first question.
  void LaunchOn(const Environment& env, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(Watch(env, name));
    manager_ = std::make_unique<WindowManager>(env);
    ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    prefix_ = std::make_unique<WinePrefix>();
    ASSERT_TRUE(prefix_->Ready()) << "no Wine prefix (tests/support/with-wine.sh)";
    globe_ = std::make_unique<GlobeSession>(*display_, WineCommand({GLOBE_WINDOWS_EXE}), prefix_->Env(env));
    ASSERT_TRUE(globe_->Started()) << "cannot start wine " << GLOBE_WINDOWS_EXE;
  }

  // Wine's border on the left, right and bottom, its caption and border on
  // top, around the client area.
  void ExpectWindowedGeometry(const XWindow& client) override {
    const int border = client.x - 192;
    EXPECT_GT(border, 0);
    EXPECT_EQ(client.width + 2 * border, 640) << "outer width, border " << border;
    EXPECT_EQ(client.y + client.height + border, 144 + 480) << "outer bottom edge";
    EXPECT_GT(client.y - 144, border) << "a caption above the client area";
  }

  // The frame openbox gives the window.
  void ExpectFramed(bool framed) override {
    const auto frame = Extents(*display_, main_.id);
    Note("openbox frame " + (frame ? std::to_string(frame->left) + "," + std::to_string(frame->right) + "," +
                                         std::to_string(frame->top) + "," + std::to_string(frame->bottom)
                                   : std::string("none")));
    if (framed) {
      ASSERT_TRUE(frame.has_value()) << "the window manager frames the window";
      EXPECT_GT(frame->top, 0) << "decorated: a title bar";
    } else if (frame) {
      EXPECT_EQ(frame->left + frame->right + frame->top + frame->bottom, 0) << "borderless";
    }
  }

  // Through the window manager (_NET_ACTIVE_WINDOW), as a click on it would:
  // Wine takes the focus back only that way, a bare XSetInputFocus on its
  // window does not reactivate the program.
  bool Activate(const std::string& id) override {
    return RunCommand({"xdotool", "windowactivate", "--sync", id}, display_->Env(), 10s).Succeeded();
  }

  // Destroyed in reverse after the program (Scenario::TearDown): its
  // prefix, the window manager, the server.
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XorgDummyServer> xorg_;
  std::unique_ptr<WindowManager> manager_;
  std::unique_ptr<WinePrefix> prefix_;
};

TEST_F(WineScenario, WindowedRunIsCentredDrawsTheGlobeAndFollowsTheKeys) {
  WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys();
}

TEST_F(WineScenario, LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack) {
  LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack();
}

// openbox's close (Alt+F4) asks the window to close, as the title bar's
// close button does.
TEST_F(WineScenario, ACloseFromTheWindowManagerEndsWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  ASSERT_TRUE(display_->PressKeys(main_.id, {"alt+F4"}));
  ASSERT_NO_FATAL_FAILURE(ExpectExitZero("the window manager's close"));
  ExpectModeUnchanged();
  // The settings key is named and never written.
  EXPECT_FALSE(prefix_->RegistryHolds("AppWizard")) << "the program wrote to the registry";
  EXPECT_TRUE(prefix_->RegistryHolds("Software\\\\Wine")) << "the check reads the prefix's registry";
}

TEST_F(WineScenario, FullScreenSwitchesTheDisplayTo640x480AndBack) {
  FullScreenCoversTheScreenAndRestoresTheMode();
}

TEST_F(WineScenario, RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout) {
  RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout();
}

TEST_F(WineScenario, RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow) {
  RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow();
}

}  // namespace
}  // namespace e2e
