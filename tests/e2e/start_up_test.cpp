// The start-up as a user or a session meets it: close signals while a
// start-up box is open, standard error closed, and boxes that cannot be
// shown at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "processes.h"
#include "program_texts.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of `text` that contain `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(StartUpBoxes, ACloseSignalWhileABoxIsOpenEndsTheProgramAtOnceWithNothingLeft) {
  struct Case {
    const char* name;
    const char* box;  // the box open when the signals come
    std::vector<int> signals;
  };
  const Case cases[] = {
      {"SIGTERM at the question", kStartCaption, {SIGTERM}},
      {"SIGINT and SIGHUP at the question", kStartCaption, {SIGINT, SIGHUP}},
      // Yes on a screen that cannot switch: the offer of windowed mode.
      {"SIGINT at the \"Vemo GL\" box", kFallbackCaption, {SIGINT}},
      // Nothing of the program runs any more: its box goes with it.
      {"SIGKILL at the question", kStartCaption, {SIGKILL}},
  };
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  const auto before = display.Mode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobeSession globe(display, GLOBE_EXE);
    ASSERT_TRUE(globe.Started());
    if (std::string(c.box) == kFallbackCaption) {
      ASSERT_TRUE(globe.Answer(kStartCaption, "Return"));
    }
    ASSERT_TRUE(display.WaitForWindow(c.box).has_value()) << "no \"" << c.box << "\" box";
    // SDL shows the box from a process of its own.
    const std::vector<pid_t> boxProcesses = ChildrenOf(globe.Process().Pid());
    EXPECT_EQ(boxProcesses.size(), 1u);

    for (int signal : c.signals) globe.Process().Signal(signal);
    const auto ended = globe.Process().WaitFor(2s);
    ASSERT_TRUE(ended.has_value()) << "still running 2 s after the signal";
    std::printf("[ measured ] %s: %s\n", c.name, ended->Describe().c_str());
    if (c.signals.front() == SIGKILL) {
      EXPECT_EQ(ended->signal, SIGKILL) << ended->Describe();
    } else {
      EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
    }
    EXPECT_TRUE(display.WaitForNoWindow(c.box, 2s)) << "the box stayed on screen";
    // Gone, or no more than a zombie for init to reap once its parent died.
    for (pid_t pid : boxProcesses) {
      EXPECT_TRUE(PollUntil(2s, [pid] { return !Alive(pid); })) << "box process " << pid << " left behind";
    }
    for (const XWindow& window : display.Windows()) EXPECT_NE(window.title, kMainTitle);
    EXPECT_TRUE(display.Mode() == before);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The question comes up in the desktop's look through zenity, and through
// SDL's own box where zenity is not installed (PATH finds no zenity). Each
// launch is timed to the moment the box is viewable; the last of each kind
// is answered No, and the window then closed with Esc.
TEST(StartUpBoxes, TheQuestionIsZenitysWhereItIsInstalledAndSdlsWhereNot) {
  char scratch[] = "/tmp/globe-nozenity.XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string empty = scratch;
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  struct Case {
    const char* name;
    bool zenity;
  };
  constexpr int kLaunches = 5;
  for (const Case& c : {Case{"zenity", true}, Case{"SDL's box, no zenity on PATH", false}}) {
    SCOPED_TRACE(c.name);
    Environment env = server.Env();
    if (!c.zenity) env.Set("PATH", empty);
    XDisplay display(env);
    std::vector<double> seconds;
    for (int launch = 0; launch < kLaunches; ++launch) {
      const auto started = std::chrono::steady_clock::now();
      GlobeSession globe(display, {GLOBE_EXE}, env);
      ASSERT_TRUE(globe.Started());
      std::optional<XWindow> box;
      PollUntil(
          10s, [&] { return (box = display.FindWindow(kStartCaption)).has_value(); }, 5ms);
      ASSERT_TRUE(box.has_value()) << "no question";
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
      EXPECT_EQ(box->instance == "zenity", c.zenity) << "the box's class: " << box->instance;
      if (launch + 1 < kLaunches) {
        globe.Process().Signal(SIGTERM);
      } else {
        ASSERT_TRUE(display.PressKeys(box->id, {"Escape"}));
        const auto main = display.WaitForWindow(kMainTitle);
        ASSERT_TRUE(main.has_value()) << "No did not give the window";
        ASSERT_TRUE(display.PressKeys(main->id, {"Escape"}));
      }
      const auto ended = globe.Process().WaitFor(5s);
      ASSERT_TRUE(ended.has_value());
      EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
      EXPECT_EQ(globe.StandardError(), "");
    }
    std::string all;
    for (double s : seconds) all += " " + std::to_string(s).substr(0, 5);
    std::printf("[ measured ] launch to question, %s: median %.3f s (%s )\n", c.name, Median(seconds),
                all.c_str());
  }
  rmdir(empty.c_str());
}

TEST(StartUpDescriptors, WithStandardErrorClosedTheProgramRunsAndClosesNormally) {
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  ChildProcess::Options options;
  options.closeErrors = true;  // globe 2>&-
  ChildProcess globe = ChildProcess::Start({GLOBE_EXE}, display.Env(), options);
  ASSERT_TRUE(globe.Started());
  const auto box = display.WaitForWindow(kStartCaption);
  ASSERT_TRUE(box.has_value());
  // Opened on /dev/null before anything else could take the number.
  EXPECT_EQ(DescriptorTarget(globe.Pid(), 2), "/dev/null");
  ASSERT_TRUE(display.PressKeys(box->id, {"Escape"}));
  const auto main = display.WaitForWindow(kMainTitle);
  ASSERT_TRUE(main.has_value()) << "no main window with standard error closed";
  ASSERT_TRUE(display.PressKeys(main->id, {"Escape"}));
  const auto ended = globe.WaitFor(5s);
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
}

// SDL's headless video with no display for its boxes and no zenity to fall
// back on: a box that cannot be shown, as on Wayland without zenity.
TEST(StartUpDescriptors, ABoxThatCannotBeShownIsWrittenToStandardErrorAndAnswersNeitherYesNorNo) {
  char scratch[] = "/tmp/globe-nobox.XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string dir = scratch;
  Environment env;
  env.Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Set("SDL_VIDEODRIVER", "offscreen").Set("PATH", dir);
  ChildProcess::Options options;
  options.errors = dir + "/stderr";
  ChildProcess globe = ChildProcess::Start({GLOBE_EXE}, env, options);
  ASSERT_TRUE(globe.Started());
  const std::string question = "Start FullScreen?: Would You Like To Run In Fullscreen Mode?";
  const bool said = PollUntil(10s, [&] { return !LinesWith(ReadFile(options.errors), question).empty(); });
  // The question counts as not answered Yes: the program runs on, windowed,
  // until it is closed.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(globe.Running());
  globe.Signal(SIGTERM);
  const auto ended = globe.WaitFor(5s);
  const std::string errors = ReadFile(options.errors);
  std::printf("[ measured ] standard error:\n%s", errors.c_str());
  unlink(options.errors.c_str());
  rmdir(dir.c_str());
  ASSERT_TRUE(said) << errors;
  EXPECT_EQ(LinesWith(errors, question).size(), 1u);
  EXPECT_EQ(LinesWith(errors, "Vemo GL").size(), 0u) << "Yes was not chosen";
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
}

}  // namespace
}  // namespace e2e
