// The real program on real X servers, driven with real key presses and
// judged by the pixels it puts on the screen. The scenarios are written once
// for this build and the Windows one (tests/support/scenarios); this suite
// states how the native program runs: each scenario starts its own Xvfb of
// the size it needs (full-screen runs need a screen that offers 640 x 480
// itself, the others a larger one), no window manager, the desktop's boxes
// (zenity) answered with Return for Yes and Escape for No.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "globe_scenario.h"
#include "globe_session.h"
#include "processes.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
// The decorations field of the window's _MOTIF_WM_HINTS, when its flags say
// it is given: 0 asks a window manager for no frame at all.
std::optional<unsigned long> Decorations(const XDisplay& display, const std::string& id) {
  const std::string hints = display.Property(id, "_MOTIF_WM_HINTS");
  unsigned long flags = 0, functions = 0, decorations = 0;
  if (std::sscanf(hints.c_str(), "%lx, %lx, %lx", &flags, &functions, &decorations) != 3 || !(flags & 2)) {
    return std::nullopt;
  }
  return decorations;
}

class GlobeScenario : public Scenario {
 protected:
  GlobeScenario() : Scenario({"Return", "Escape", ""}) {}

  void Launch(const std::string& screen) override {
    server_ = std::make_unique<XvfbServer>(screen);
    ASSERT_TRUE(server_->Ready()) << "Xvfb -screen 0 " << screen << " did not start";
    ASSERT_NO_FATAL_FAILURE(Watch(server_->Env(), server_->Display()));
    ASSERT_TRUE(display_->InternAtom("_MOTIF_WM_HINTS"));
    globe_ = std::make_unique<GlobeSession>(*display_, GLOBE_EXE);
    ASSERT_TRUE(globe_->Started()) << "cannot start " << GLOBE_EXE;
  }

  // Xvfb cannot switch modes: a screen of 640 x 480 is the mode the run sets.
  void LaunchForFullScreen() override { Launch("640x480x24"); }

  // zenity's box, the program's child, with `icon`.
  std::optional<XWindow> ExpectBox(const std::string& caption, const std::string& icon) override {
    const auto box = display_->WaitForWindow(caption, waits::kWindow);
    EXPECT_TRUE(box.has_value()) << "no \"" << caption << "\" box";
    if (!box) return box;
    EXPECT_EQ(box->instance, "zenity") << "not the desktop's box";
    const std::vector<std::string> command = BoxCommand(globe_->Process().Pid());
    EXPECT_TRUE(HasArgument(command, "--icon-name=" + icon)) << caption << " without the icon " << icon;
    EXPECT_TRUE(HasArgument(command, "--title=" + caption));
    Note("\"" + caption + "\" box " + std::to_string(box->width) + "x" + std::to_string(box->height));
    // GTK draws its box a moment after it maps it.
    std::this_thread::sleep_for(300ms);
    return Scenario::ExpectBox(caption, icon);
  }

  // No window manager: the X window is the whole window.
  void ExpectWindowedGeometry(const XWindow& client) override {
    EXPECT_EQ(client.width, 640);
    EXPECT_EQ(client.height, 480);
    EXPECT_EQ(client.x, 192);
    EXPECT_EQ(client.y, 144);
  }

  // What the program asks a window manager for.
  void ExpectFramed(bool framed) override {
    Note("_MOTIF_WM_HINTS: " + display_->Property(main_.id, "_MOTIF_WM_HINTS"));
    if (framed) {
      EXPECT_NE(Decorations(*display_, main_.id), std::optional<unsigned long>(0))
          << "a windowed run has a frame";
    } else {
      EXPECT_EQ(Decorations(*display_, main_.id), std::optional<unsigned long>(0))
          << "full-screen has no frame";
    }
  }

  bool Activate(const std::string& id) override { return display_->Focus(id); }

  std::unique_ptr<XvfbServer> server_;
};

TEST_F(GlobeScenario, WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys) {
  WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys();
}

TEST_F(GlobeScenario, FullScreenOnA640x480ScreenCoversItAndRestoresTheMode) {
  FullScreenCoversTheScreenAndRestoresTheMode();
}

TEST_F(GlobeScenario, RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout) {
  RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout();
}

TEST_F(GlobeScenario, RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow) {
  RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow();
}

TEST_F(GlobeScenario, LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack) {
  LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack();
}

// A close signal while full-screen goes through the same teardown as Esc.
class CloseSignal : public GlobeScenario, public ::testing::WithParamInterface<int> {};

TEST_P(CloseSignal, EndsAFullScreenRunWithExitCodeZeroAndTheModeRestored) {
  ASSERT_NO_FATAL_FAILURE(LaunchForFullScreen());
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "Return", waits::kFirstBox));
  ASSERT_NO_FATAL_FAILURE(ExpectFullScreenLayout());
  ASSERT_TRUE(globe_->Process().Signal(GetParam()));
  ASSERT_NO_FATAL_FAILURE(ExpectExitZero(strsignal(GetParam())));
  ExpectModeUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace e2e
