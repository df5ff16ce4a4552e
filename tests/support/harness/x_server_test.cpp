// The harness's X servers: the display number they report is the one every
// scenario's windows and screenshots go to. The reader on stand-in servers
// (shell scripts that write to descriptor 3 what a server might), then the
// real servers, then with-xvfb.sh, which the suites run under and the
// browser tests start their server through.
#include "x_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "child_process.h"
#include "x_display.h"
#include "xorg_server.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// "WxHxD", as the servers are asked for it.
std::string Text(const ScreenMode& mode) {
  return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.depth);
}

TEST(HarnessXServer, ReadsTheDisplayNumberOnlyOnceItsLineIsWhole) {
  struct Case {
    const char* server;  // what the stand-in does (sh -c)
    std::string display;
  };
  const Case cases[] = {
      {"echo 7 >&3; exec sleep 30", ":7"},
      // In two writes, with a blank before the newline.
      {"printf 1 >&3; sleep 0.2; echo '2 ' >&3; exec sleep 30", ":12"},
      {"echo 3 >&3; echo 4 >&3; exec sleep 30", ":3"},
      {"printf 5 >&3; exit 0", ""},         // ended before its newline
      {"printf 5 >&3; exec sleep 30", ""},  // no newline within the time
      {"echo x7 >&3; exec sleep 30", ""},   // not a number
      {"echo >&3; exec sleep 30", ""},      // an empty line
      {"exec 3>&-; exec sleep 30", ""},     // closed its end without a word
      {"exit 1", ""},                       // did not start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    const auto start = std::chrono::steady_clock::now();
    StartedXServer started = StartXServer({"sh", "-c", c.server}, 1500ms);
    EXPECT_EQ(started.display, c.display);
    EXPECT_TRUE(started.server.Started()) << "the server is handed back to be stopped";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  }
}

TEST(HarnessXServer, StopsWaitingWhenTheServerCannotBeStarted) {
  const auto start = std::chrono::steady_clock::now();
  StartedXServer started = StartXServer({"/nonexistent/Xvfb", "-displayfd", "3"}, 5s);
  EXPECT_EQ(started.display, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(HarnessXServer, XvfbServesTheScreenItWasAskedFor) {
  std::string display;
  {
    XvfbServer server("320x240x24");
    ASSERT_TRUE(server.Ready());
    display = server.Display();
    const auto mode = XDisplay(server.Env()).Mode();
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(Text(*mode), "320x240x24");
  }
  // Stopped politely, it leaves no lock file for its number behind.
  EXPECT_FALSE(fs::exists("/tmp/.X" + display.substr(1) + "-lock")) << display;
}

TEST(HarnessXServer, XorgDummyServerStartsAt1024x768OrSaysWhy) {
  XorgDummyServer server;
  if (!server.Ready()) {
    EXPECT_FALSE(server.Problem().empty());
    GTEST_SKIP() << server.Problem();
  }
  EXPECT_TRUE(server.Problem().empty()) << server.Problem();
  const auto mode = XDisplay(server.Env()).Mode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(Text(*mode), "1024x768x24");
}

// with-xvfb.sh with a stand-in Xvfb first in PATH.
class HarnessWithXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    char scratch[] = "/tmp/harness-with-xvfb.XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    dir_ = scratch;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Runs with-xvfb.sh with an Xvfb that runs `body` (sh); its output and
  // errors together.
  CommandResult RunWithStandIn(const std::string& body) {
    const fs::path xvfb = fs::path(dir_) / "Xvfb";
    std::ofstream(xvfb) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(xvfb, fs::perms::owner_all);
    Environment env;
    env.Set("PATH", dir_ + ":" + std::getenv("PATH"));
    return RunCommand({GLOBE_WITH_XVFB, "sh", "-c", "echo \"DISPLAY=$DISPLAY\""}, env, 20s, {}, true);
  }
  std::string dir_;
};

TEST_F(HarnessWithXvfb, RunsTheCommandOnTheNumberTheServerReports) {
  const CommandResult result = RunWithStandIn("echo 42 >&3; exec sleep 30");
  EXPECT_TRUE(result.Succeeded()) << result.output;
  EXPECT_EQ(result.output, "DISPLAY=:42\n");
}

TEST_F(HarnessWithXvfb, SaysWhyWhenTheServerReportsNoWholeNumber) {
  for (const std::string body :
       {"echo 'no screens found' >&2; exit 1", "printf 5 >&3; exit 0", "echo x7 >&3; exec sleep 30"}) {
    SCOPED_TRACE(body);
    const CommandResult result = RunWithStandIn(body);
    EXPECT_TRUE(result.status.exited && result.status.code == 1) << result.status.Describe();
    EXPECT_EQ(result.output.find("DISPLAY="), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("with-xvfb: Xvfb did not start:"), std::string::npos) << result.output;
  }
  EXPECT_NE(RunWithStandIn("echo 'no screens found' >&2; exit 1").output.find("no screens found"),
            std::string::npos)
      << "the server's own words follow";
}

TEST(HarnessWithXvfbReal, GivesTheCommandAPrivateScreenOfTheSizeAsked) {
  const CommandResult result =
      RunCommand({GLOBE_WITH_XVFB, "--screen", "320x240x24", "sh", "-c", "echo \"$DISPLAY\"; xdpyinfo"},
                 Environment().Unset("DISPLAY"), 20s);
  ASSERT_TRUE(result.Succeeded()) << result.output;
  EXPECT_EQ(result.output.rfind(":", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("dimensions:    320x240 pixels"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace e2e
