// The windowed run under a real window manager (openbox): the 640 x 480 is
// the whole window, frame and caption included, so the client area is
// smaller by the frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "child_process.h"
#include "globe_session.h"
#include "program_texts.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct Extents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// "1, 1, 20, 5" as _NET_FRAME_EXTENTS gives it: left, right, top, bottom.
bool ParseExtents(const std::string& value, Extents* e) {
  return std::sscanf(value.c_str(), "%d, %d, %d, %d", &e->left, &e->right, &e->top, &e->bottom) == 4;
}

TEST(UnderAWindowManager, TheWindowIsSixHundredFortyByFourEightyFrameIncluded) {
  const Environment here;
  if (!RunCommand({"sh", "-c", "command -v openbox"}, here, 5s).Succeeded()) {
    GTEST_SKIP() << "openbox is not installed";
  }
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  ChildProcess::Options quiet;
  quiet.quiet = true;
  ChildProcess manager = ChildProcess::Start({"openbox"}, server.Env(), quiet);
  ASSERT_TRUE(manager.Started());
  ASSERT_TRUE(PollUntil(10s, [&] {
    const CommandResult check = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, server.Env(), 5s);
    return check.Succeeded() && check.output.find("window id") != std::string::npos;
  })) << "openbox did not start";

  GlobeSession globe(display, GLOBE_EXE);
  ASSERT_TRUE(globe.Started());
  ASSERT_TRUE(globe.Answer(kStartCaption, "Escape"));
  ASSERT_TRUE(globe.WaitForMainWindow(kMainTitle).has_value());

  // The frame is reported, and the window fitted to it, shortly after it is shown.
  XWindow client;
  Extents frame;
  ASSERT_TRUE(PollUntil(10s,
                        [&] {
                          const auto window = display.FindWindow(kMainTitle);
                          if (!window ||
                              !ParseExtents(display.Property(window->id, "_NET_FRAME_EXTENTS"), &frame))
                            return false;
                          client = *window;
                          return client.width < 640 && client.height < 480;
                        }))
      << "the client area stayed " << client.width << "x" << client.height;
  EXPECT_EQ(client.width + frame.left + frame.right, 640);
  EXPECT_EQ(client.height + frame.top + frame.bottom, 480);
  EXPECT_EQ(client.x - frame.left, 192);
  EXPECT_EQ(client.y - frame.top, 144);
  EXPECT_GT(frame.top, 0) << "no caption";
  if (const auto shot = display.Capture("root")) KeepScreenshot(*shot, "x11-decorated-window");

  ASSERT_TRUE(display.PressKeys(client.id, {"Escape"}));
  const auto ended = globe.Process().WaitFor(5s);
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
}

}  // namespace
}  // namespace e2e
