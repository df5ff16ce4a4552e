// The real program's two options, answered without any display, and every
// other argument left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "program_texts.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

Environment NoDisplay() {
  Environment env;
  env.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("SDL_VIDEODRIVER");
  return env;
}

// Standard output and error together, so that anything on standard error
// shows up as a difference.
CommandResult RunWithoutDisplay(const std::vector<std::string>& args) {
  std::vector<std::string> argv{GLOBE_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, NoDisplay(), 10s, {}, /*withErrors=*/true);
}

TEST(Options, VersionPrintsOneLineAndExitsWithoutADisplay) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"-x", "--version", "--help"}}) {
    const CommandResult run = RunWithoutDisplay(args);
    EXPECT_TRUE(run.Succeeded()) << args.size() << " arguments: " << run.status.Describe() << "\n"
                                 << run.output;
    EXPECT_EQ(run.output, "globe 1.0.0.1\n");
  }
}

TEST(Options, HelpPrintsTheUsageAndExitsWithoutADisplay) {
  const CommandResult run = RunWithoutDisplay({"--help"});
  EXPECT_TRUE(run.Succeeded()) << run.status.Describe() << "\n" << run.output;
  EXPECT_EQ(run.output.rfind("Usage: globe [--help | --version]\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("Esc"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("man 6 globe"), std::string::npos) << run.output;
}

// An argument that only contains an option's name, or a near miss, is not
// the option: the program goes on to start and, with no display, fails as it
// does without arguments.
TEST(Options, OtherArgumentsAreIgnoredAndTheProgramStarts) {
  const CommandResult plain = RunWithoutDisplay({});
  ASSERT_FALSE(plain.Succeeded());
  for (const char* arg : {"a --version", "--versions", "-h", "\"--help\" x", "--help\\"}) {
    const CommandResult run = RunWithoutDisplay({arg});
    EXPECT_EQ(run.status.code, plain.status.code) << "[" << arg << "]";
    EXPECT_EQ(run.output, plain.output) << "[" << arg << "]";
  }
}

TEST(Options, WithOtherArgumentsTheProgramRunsAsWithout) {
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  GlobeSession globe(display, GLOBE_EXE, {"--fullscreen", "-x", "file.txt"});
  ASSERT_TRUE(globe.Started());
  ASSERT_TRUE(globe.Answer(kStartCaption, "Escape")) << "no \"" << kStartCaption << "\" box";
  const auto window = globe.WaitForMainWindow(kMainTitle);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->width, 640);
  EXPECT_EQ(window->height, 480);
  ASSERT_TRUE(globe.WaitForFrames(2));
  ASSERT_TRUE(display.PressKeys(window->id, {"Escape"}));
  const auto status = globe.Process().WaitFor(2s);
  ASSERT_TRUE(status.has_value()) << "still running 2 s after Esc";
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

}  // namespace
}  // namespace e2e
