// The real program when its surroundings fail it: no display at all, and the
// X server going away while it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "program_texts.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST(LostSurroundings, WithoutAnyDisplayTheProgramSaysSoInOneLineAndFails) {
  Environment env;
  env.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("SDL_VIDEODRIVER");
  const CommandResult run = RunCommand({GLOBE_EXE}, env, 10s, {}, /*withErrors=*/true);
  ASSERT_FALSE(run.timed_out) << "the program hung without a display";
  EXPECT_TRUE(run.status.exited) << run.status.Describe();
  EXPECT_NE(run.status.code, 0);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find("display"), std::string::npos) << run.output;
}

// What was tried and what failed, in one line: the display variables as
// they are, and each video driver with its own reason.
TEST(LostSurroundings, TheStartUpLineNamesWhatWasTriedAndWhatFailed) {
  XvfbServer server("640x480x24");  // a display that works, for the cases that must not blame it
  ASSERT_TRUE(server.Ready());
  char scratch[] = "/tmp/globe-runtime.XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::string>> set;
    std::vector<std::string> says;
    std::vector<std::string> never;
  };
  const Case cases[] = {
      {"a stale DISPLAY and WAYLAND_DISPLAY",
       {{"DISPLAY", ":399"}, {"WAYLAND_DISPLAY", "wayland-stale"}, {"XDG_RUNTIME_DIR", scratch}},
       {"DISPLAY=:399", "WAYLAND_DISPLAY=wayland-stale", "SDL_VIDEODRIVER not set",
        "x11: cannot connect to the X display :399",
        "wayland: no Wayland compositor answers at wayland-stale"},
       {"DISPLAY is not set"}},
      {"SDL_VIDEODRIVER=wayland without a compositor",
       {{"DISPLAY", server.Display()}, {"SDL_VIDEODRIVER", "wayland"}, {"XDG_RUNTIME_DIR", scratch}},
       {"SDL_VIDEODRIVER=wayland", "wayland: no Wayland compositor answers at wayland-0"},
       {"x11", "cannot connect to the X display"}},
      {"a misspelt SDL_VIDEODRIVER",
       {{"DISPLAY", server.Display()}, {"SDL_VIDEODRIVER", "x12"}},
       {"SDL_VIDEODRIVER=x12", "x12: SDL has no such video driver (it has x11"},
       {"cannot connect to the X display"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    env.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("SDL_VIDEODRIVER").Unset("XDG_RUNTIME_DIR");
    for (const auto& [name, value] : c.set) env.Set(name, value);
    const CommandResult run = RunCommand({GLOBE_EXE}, env, 10s, {}, /*withErrors=*/true);
    std::printf("[ measured ] %s: %s", c.name, run.output.c_str());
    ASSERT_FALSE(run.timed_out);
    EXPECT_TRUE(run.status.exited && run.status.code == 1) << run.status.Describe();
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    for (const std::string& part : c.says) EXPECT_NE(run.output.find(part), std::string::npos) << part;
    for (const std::string& part : c.never) EXPECT_EQ(run.output.find(part), std::string::npos) << part;
  }
  rmdir(scratch);
}

TEST(LostSurroundings, TheXServerGoingAwayEndsTheProgramWithinASecond) {
  auto server = std::make_unique<XvfbServer>("1024x768x24");
  ASSERT_TRUE(server->Ready());
  XDisplay display(server->Env());
  GlobeSession globe(display, GLOBE_EXE);
  ASSERT_TRUE(globe.Started());
  ASSERT_TRUE(globe.Answer(kStartCaption, "Escape"));
  ASSERT_TRUE(globe.WaitForMainWindow(kMainTitle).has_value());
  ASSERT_TRUE(globe.WaitForFrames(2));

  server.reset();  // the X server is killed under the running program
  const auto gone = std::chrono::steady_clock::now();
  const auto ended = globe.Process().WaitFor(1500ms);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - gone).count();
  ASSERT_TRUE(ended.has_value()) << "still running " << seconds << " s after its X server went away";
  std::printf("[ measured ] exit %.3f s after the X server went away: %s\n", seconds,
              ended->Describe().c_str());
  // Through the home's handler of a lost connection, not killed by a write
  // to the socket of the server that is gone (SIGPIPE).
  EXPECT_TRUE(ended->exited && ended->code == 1) << ended->Describe();
}

}  // namespace
}  // namespace e2e
