// The home's own backstop: stopping the home puts the desktop's display mode
// back and leaves no helper process, even when the program's teardown never
// ran. On an Xorg server with the dummy driver, whose mode really changes
// (1024 x 768, offering 640 x 480 too); it needs root and skips without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "display_fixture.h"
#include "processes.h"
#include "x_display.h"
#include "xorg_server.h"

namespace {

using namespace std::chrono_literals;

const e2e::ScreenMode kDesktop{1024, 768, 24};
const e2e::ScreenMode kSwitched{640, 480, 24};

class Backstop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new e2e::XorgDummyServer(); }
  static void TearDownTestSuite() {
    platform::testing::Reset();  // off the server before it goes
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->Ready()) GTEST_SKIP() << server_->Problem();
    setenv("DISPLAY", server_->Display().c_str(), 1);
    platform::testing::Reset();
  }

  static e2e::XorgDummyServer* server_;
};

e2e::XorgDummyServer* Backstop::server_ = nullptr;

std::string Describe(const std::optional<e2e::ScreenMode>& mode) {
  return mode ? std::to_string(mode->width) + "x" + std::to_string(mode->height) : "unknown";
}

// Our children other than the ones there before (the X server).
std::vector<pid_t> Helpers(const std::vector<pid_t>& before) {
  std::vector<pid_t> helpers;
  for (pid_t child : e2e::ChildrenOf(getpid())) {
    if (std::find(before.begin(), before.end(), child) == before.end()) helpers.push_back(child);
  }
  return helpers;
}

// Full screen in each case, the home then stopped without the program's
// teardown (no ChangeDisplaySettingsA(NULL, 0), no DestroyWindow), as when
// the program ends some other way. A helper guards the display only while
// its mode really differs from the desktop's, whichever source the modes
// came from.
TEST_F(Backstop, StoppingTheHomeWithoutTheProgramsTeardownPutsTheDesktopBackAndLeavesNoHelper) {
  struct Case {
    const char* name;
    bool offerModes;  // the modes from a test's list instead of the server's
    DEVMODEA request;
    e2e::ScreenMode during;
    size_t guardians;
  };
  const Case cases[] = {
      {"a switch to 640 x 480", false, Request(640, 480, 32), kSwitched, 1},
      {"full screen in the mode the screen is in", false, Request(1024, 768, 32), kDesktop, 0},
      {"a test's list of modes, whose 640 x 480 the server has too", true, Request(640, 480, 32), kSwitched,
       1},
  };
  const e2e::XDisplay display(server_->Env());
  const std::vector<pid_t> before = e2e::ChildrenOf(getpid());
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::Reset();
    ASSERT_TRUE(platform::testing::StartVideo());
    ASSERT_EQ(display.Mode(), kDesktop) << Describe(display.Mode());
    if (c.offerModes) {
      platform::testing::OfferDisplayModes({platform::DisplayMode{640, 480, 32, 8, 0}},
                                           platform::DisplayMode{1024, 768, 32, 8, 0});
    }
    ASSERT_EQ(ChangeDisplaySettingsA(&c.request, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "BackstopPopup";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND popup = CreateWindowExA(
        WS_EX_APPWINDOW, "BackstopPopup", "backstop", WS_POPUP, 0, 0, static_cast<int>(c.request.dmPelsWidth),
        static_cast<int>(c.request.dmPelsHeight), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(popup, nullptr);
    ShowWindow(popup, SW_SHOW);
    ASSERT_TRUE(platform::testing::IsFullScreen(popup));
    const auto switched = std::chrono::steady_clock::now() + 10s;
    while (!(display.Mode() == c.during) && std::chrono::steady_clock::now() < switched) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(display.Mode(), c.during) << Describe(display.Mode());
    ASSERT_EQ(Helpers(before).size(), c.guardians) << "display guardians";

    platform::testing::Reset();

    EXPECT_EQ(display.Mode(), kDesktop) << Describe(display.Mode());
    const std::vector<pid_t> left = Helpers(before);
    EXPECT_TRUE(left.empty()) << left.size() << " helper processes left, the first " << left.front();
  }
}

}  // namespace
