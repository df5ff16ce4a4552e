// Every way out of a run that really switched the display: on an Xorg server
// with the dummy driver at 1024 x 768, under openbox, the full-screen run is
// at 640 x 480 while it lasts, and afterwards the screen is at 1024 x 768
// again and the program has ended as it should, however it ended: through
// its own teardown or, when nothing of it can run any more, through the
// display guardian. One server for the whole table.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "processes.h"
#include "program_texts.h"
#include "x_display.h"
#include "xorg_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kOverlayRows = 80;
const ScreenMode kDesktop{1024, 768, 24};
const ScreenMode kSwitched{640, 480, 24};

std::string Describe(const std::optional<ScreenMode>& mode) {
  if (!mode) return "unknown";
  return std::to_string(mode->width) + "x" + std::to_string(mode->height);
}

struct Expected {
  bool exited;
  int code;  // the exit code, or the signal that ended it
  std::string Describe() const {
    return exited ? "exit code " + std::to_string(code) : std::string("killed by ") + sigabbrev_np(code);
  }
  bool operator==(const ExitStatus& s) const {
    return exited ? s.exited && s.code == code : s.signal == code;
  }
};

struct Session {
  const XDisplay& display;
  GlobeSession& globe;
  XWindow main;  // the main window; empty for a run that never shows one
};

struct WayOut {
  const char* name;
  bool fullScreen;
  std::vector<std::pair<std::string, std::string>> env;  // set for this run only
  std::function<void(Session&)> act;
  Expected ending;
  // The box that stands instead of the main window ("" for the main window).
  const char* box = "";
};

void Signals(Session& run, const std::vector<int>& signals) {
  for (int signal : signals) run.globe.Process().Signal(signal);
}

class WaysOut : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XorgDummyServer();
    if (!server_->Ready()) return;
    ChildProcess::Options quiet;
    quiet.quiet = true;
    manager_ = new ChildProcess(ChildProcess::Start({"openbox", "--sm-disable"}, server_->Env(), quiet));
    PollUntil(10s, [] {
      const CommandResult check =
          RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, server_->Env(), 5s);
      return check.Succeeded() && check.output.find("window id") != std::string::npos;
    });
  }
  static void TearDownTestSuite() {
    delete manager_;
    delete server_;
  }
  void SetUp() override {
    if (!server_->Ready()) {
      std::printf("[  SKIPPED ] no real display-mode switch here: %s\n", server_->Problem().c_str());
      GTEST_SKIP() << server_->Problem();
    }
    ASSERT_TRUE(manager_->Running()) << "openbox did not start";
  }

  static XorgDummyServer* server_;
  static ChildProcess* manager_;
};

XorgDummyServer* WaysOut::server_ = nullptr;
ChildProcess* WaysOut::manager_ = nullptr;

TEST_F(WaysOut, EveryWayOutEndsAsItShouldWithTheDesktopModeBack) {
  const WayOut table[] = {
      {"Esc, windowed",
       false,
       {},
       [](Session& run) { ASSERT_TRUE(run.display.PressKeys(run.main.id, {"Escape"})); },
       {true, 0}},
      {"Esc",
       true,
       {},
       [](Session& run) { ASSERT_TRUE(run.display.PressKeys(run.main.id, {"Escape"})); },
       {true, 0}},
      {"close from openbox (Alt+F4)",
       true,
       {},
       [](Session& run) { ASSERT_TRUE(run.display.PressKeys(run.main.id, {"alt+F4"})); },
       {true, 0}},
      {"burst of SIGTERM, SIGINT, SIGHUP",
       true,
       {},
       [](Session& run) {
         Signals(run, {SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGHUP, SIGTERM});
       },
       {true, 0}},
      {"SIGKILL", true, {}, [](Session& run) { Signals(run, {SIGKILL}); }, {false, SIGKILL}},
      {"window destroyed by another client",
       true,
       {},
       [](Session& run) {
         ASSERT_TRUE(RunCommand({"xdotool", "windowclose", run.main.id}, run.display.Env(), 5s).Succeeded());
       },
       {true, 0}},
      {"X connection killed",
       true,
       {},
       [](Session& run) {
         ASSERT_TRUE(RunCommand({"xdotool", "windowkill", run.main.id}, run.display.Env(), 5s).Succeeded());
       },
       {true, 1}},
      // The context is refused after the switch: the teardown puts the mode
      // back before the failure's box, whose OK ends the program.
      {"GL context refused (LIBGL_ALWAYS_INDIRECT=1)",
       true,
       {{"LIBGL_ALWAYS_INDIRECT", "1"}},
       [](Session& run) { ASSERT_TRUE(run.globe.Answer(kErrorCaption, "Return")); },
       {true, 1},
       kErrorCaption},
  };
  std::string report = "\n| way out | before | during | after | ended |\n|---|---|---|---|---|\n";
  for (const WayOut& way : table) {
    SCOPED_TRACE(way.name);
    Environment env = server_->Env();
    for (const auto& [name, value] : way.env) env.Set(name, value);
    XDisplay display(env);
    const auto before = display.Mode();
    ASSERT_TRUE(before == kDesktop) << Describe(before);
    GlobeSession globe(display, GLOBE_EXE);
    ASSERT_TRUE(globe.Started());
    ASSERT_TRUE(globe.Answer(kStartCaption, way.fullScreen ? "Return" : "Escape"));
    Session run{display, globe, {}};
    if (*way.box == '\0') {
      const auto main = globe.WaitForMainWindow(kMainTitle);
      ASSERT_TRUE(main.has_value()) << "no main window";
      run.main = *main;
      ASSERT_TRUE(globe.WaitForGlobe(kOverlayRows).has_value()) << "the globe was never drawn";
    } else {
      ASSERT_TRUE(display.WaitForWindow(way.box).has_value()) << "no \"" << way.box << "\" box";
    }
    const auto during = display.Mode();
    const std::vector<pid_t> guardians = ChildrenOf(globe.Process().Pid());
    if (*way.box == '\0') {
      EXPECT_TRUE(during == (way.fullScreen ? kSwitched : kDesktop)) << Describe(during);
      // Exactly one guardian, the program's child, and only for a real switch.
      EXPECT_EQ(ProcessesRunning(GLOBE_GUARDIAN, server_->Display()).size(), way.fullScreen ? 1u : 0u);
      EXPECT_EQ(guardians, ProcessesRunning(GLOBE_GUARDIAN, server_->Display()));
    } else {
      // A failed set-up has put the mode back, and ended the guardian, first.
      EXPECT_TRUE(during == kDesktop) << Describe(during);
      EXPECT_TRUE(ProcessesRunning(GLOBE_GUARDIAN, server_->Display()).empty());
    }

    way.act(run);
    const auto ended = globe.Process().WaitFor(10s);
    ASSERT_TRUE(ended.has_value()) << "still running 10 s after " << way.name;
    // The guardian may still be at work for a moment after a hard end.
    std::optional<ScreenMode> after;
    PollUntil(5s, [&] { return (after = display.Mode()) == kDesktop; });
    const bool guardiansGone =
        PollUntil(5s, [&] { return ProcessesRunning(GLOBE_GUARDIAN, server_->Display()).empty(); });
    report += std::string("| ") + way.name + " | " + Describe(before) + " | " + Describe(during) + " | " +
              Describe(after) + " | " + ended->Describe() + " |\n";
    EXPECT_TRUE(way.ending == *ended) << ended->Describe() << ", expected " << way.ending.Describe();
    EXPECT_TRUE(after == kDesktop) << Describe(after);
    EXPECT_TRUE(guardiansGone) << "a display guardian was left behind";
    EXPECT_TRUE(display.WaitForNoWindow(kMainTitle));
  }
  std::printf("[ measured ] %s", report.c_str());
}

}  // namespace
}  // namespace e2e
