// The real program when its surroundings fail it: no display at all, and the
// X server going away while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "child_process.h"
#include "globe_session.h"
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

TEST(LostSurroundings, TheXServerGoingAwayEndsTheProgramWithinASecond) {
  auto server = std::make_unique<XvfbServer>("1024x768x24");
  ASSERT_TRUE(server->Ready());
  XDisplay display(server->Env());
  GlobeSession globe(display, GLOBE_EXE);
  ASSERT_TRUE(globe.Started());
  ASSERT_TRUE(globe.Answer(kStartCaption, "Escape"));
  ASSERT_TRUE(globe.WaitForMainWindow().has_value());
  ASSERT_TRUE(globe.WaitForFrames(2));

  server.reset();  // the X server is killed under the running program
  const auto gone = std::chrono::steady_clock::now();
  const auto ended = globe.Process().WaitFor(1500ms);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - gone).count();
  ASSERT_TRUE(ended.has_value()) << "still running " << seconds << " s after its X server went away";
  std::printf("[ measured ] exit %.3f s after the X server went away: %s\n", seconds,
              ended->Describe().c_str());
  EXPECT_TRUE(ended->exited) << ended->Describe();
}

}  // namespace
}  // namespace e2e
