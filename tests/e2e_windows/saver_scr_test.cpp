// The Windows build's screensaver, globe.scr, under Wine with openbox, as
// Windows runs a .scr: /s over the whole screen until the user moves, /p in
// a preview window of another program (saver_preview_host.exe, the Windows
// build's), /c and no argument its settings box, and the refusals. Each case
// has its own Xvfb, openbox and Wine prefix.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "cursor_probe.h"
#include "picture.h"
#include "piped_child.h"
#include "wine_command.h"
#include "wine_run.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class ScrUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WhyNoWindowsExecutable(); !why.empty()) GTEST_SKIP() << why;
    if (access(GLOBE_WINDOWS_SCR, R_OK) != 0) GTEST_SKIP() << GLOBE_WINDOWS_SCR << " is not built";
    xvfb_ = std::make_unique<XvfbServer>("1024x768x24");
    ASSERT_TRUE(xvfb_->Ready());
    display_ = std::make_unique<XDisplay>(xvfb_->Env());
    manager_ = std::make_unique<WindowManager>(xvfb_->Env());
    ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    prefix_ = std::make_unique<WinePrefix>();
    ASSERT_TRUE(prefix_->Ready()) << "no Wine prefix (tests/support/with-wine.sh)";
    env_ = prefix_->Env(xvfb_->Env());
  }
  void TearDown() override {
    scr_ = ChildProcess();
    prefix_.reset();
    manager_.reset();
  }

  void StartScr(const std::vector<std::string>& args) {
    std::vector<std::string> argv{GLOBE_WINDOWS_SCR};
    argv.insert(argv.end(), args.begin(), args.end());
    scr_ = ChildProcess::Start(WineCommand(argv), env_);
    ASSERT_TRUE(scr_.Started());
  }

  bool MovePointer(int x, int y) {
    return RunCommand({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)},
                      display_->Env(), 10s)
        .Succeeded();
  }

  // The saver's full-screen window with the globe drawn in it.
  std::optional<XWindow> WaitForTheScreen() {
    std::optional<XWindow> window = display_->WaitForWindow("Globe", 30s);
    if (!window) return std::nullopt;
    PollUntil(
        20s,
        [&] {
          const std::optional<Image> shot = display_->Capture(window->id);
          if (!shot) return false;
          const Census census = Count(*shot, Rect{0, 0, shot->width, shot->height});
          return census.sea > 1000 && census.land > 1000;
        },
        200ms);
    return window;
  }

  void ExpectEndsWithZeroAndTheCursorBack(const std::string& after) {
    const std::optional<ExitStatus> status = scr_.WaitFor(10s);
    ASSERT_TRUE(status) << "still running after " << after;
    EXPECT_TRUE(status->exited && status->code == 0) << after << ": " << status->Describe();
    EXPECT_TRUE(display_->WaitForNoWindow("Globe")) << after;
    EXPECT_EQ(CursorVisible(xvfb_->Display()), std::optional<bool>(true)) << after;
  }

  // A box titled "Globe" answered with Return; the exit code after it.
  std::optional<int> AnswerTheBox() {
    const std::optional<XWindow> box = display_->WaitForWindow("Globe", 30s);
    if (!box) return std::nullopt;
    const std::optional<Image> shot = display_->Capture(box->id);
    if (shot) KeepScreenshot(*shot, "scr_box_" + std::to_string(++boxes_));
    EXPECT_LT(box->width, 1024) << "a box, not the saver's screen";
    if (!display_->PressKeys(box->id, {"Return"})) return std::nullopt;
    const std::optional<ExitStatus> status = scr_.WaitFor(10s);
    if (!status || !status->exited) return std::nullopt;
    return status->code;
  }

  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<WindowManager> manager_;
  std::unique_ptr<WinePrefix> prefix_;
  Environment env_;
  ChildProcess scr_;
  int boxes_ = 0;
};

TEST_F(ScrUnderWine, ScreenModeCoversTheScreenHidesTheCursorAndOutlastsAOnePixelJitter) {
  ASSERT_TRUE(MovePointer(500, 400));
  ASSERT_NO_FATAL_FAILURE(StartScr({"/s"}));
  const std::optional<XWindow> screen = WaitForTheScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->x, 0);
  EXPECT_EQ(screen->y, 0);
  EXPECT_EQ(screen->width, 1024);
  EXPECT_EQ(screen->height, 768);
  const std::optional<Image> shot = display_->Capture("root");
  ASSERT_TRUE(shot);
  KeepScreenshot(*shot, "scr_screen");
  const std::optional<Disc> disc = FitDisc(*shot, 0);
  ASSERT_TRUE(disc);
  EXPECT_NEAR(disc->centre_x, 512, 8);
  EXPECT_NEAR(disc->centre_y, 384, 8);
  EXPECT_EQ(Count(*shot, Rect{0, 0, 1024, 120}).text, 0) << "no overlay line";
  EXPECT_EQ(CursorVisible(xvfb_->Display()), std::optional<bool>(false));

  // One pixel and back, again and again for two seconds, as a mouse at rest
  // jitters (moves made before Wine passes the window its pointer's motion
  // are lost; most of these are not): still running.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(MovePointer(i % 2 == 0 ? 501 : 500, i % 4 < 2 ? 400 : 401));
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(scr_.Running()) << "a one-pixel jitter ended it";
  EXPECT_EQ(CursorVisible(xvfb_->Display()), std::optional<bool>(false));

  // A move the user means.
  ASSERT_TRUE(MovePointer(530, 410));
  ExpectEndsWithZeroAndTheCursorBack("a 30-pixel move");
}

TEST_F(ScrUnderWine, ScreenModeEndsOnAKeyAMouseButtonAndTheLossOfActivation) {
  int x = 300;
  for (const char* way : {"key", "button", "activation"}) {
    ASSERT_TRUE(MovePointer(x += 50, 300));
    ASSERT_NO_FATAL_FAILURE(StartScr({"/S"}));
    const std::optional<XWindow> screen = WaitForTheScreen();
    ASSERT_TRUE(screen) << way;
    if (std::string(way) == "key") {
      ASSERT_TRUE(display_->PressKeys(screen->id, {"space"}));
    } else if (std::string(way) == "button") {
      ASSERT_TRUE(RunCommand({"xdotool", "click", "1"}, display_->Env(), 10s).Succeeded());
    } else {
      // Another program's window takes the activation, as through the
      // window manager (a click on it, Alt+Tab).
      ChildProcess::Options quiet;
      quiet.quiet = true;
      ChildProcess other = ChildProcess::Start(
          {"xmessage", "-name", "other", "-geometry", "+0+0", "another program"}, display_->Env(), quiet);
      const std::optional<XWindow> otherWindow = display_->WaitForWindow("other", 10s);
      ASSERT_TRUE(otherWindow);
      ASSERT_TRUE(
          RunCommand({"xdotool", "windowactivate", otherWindow->id}, display_->Env(), 10s).Succeeded());
      ExpectEndsWithZeroAndTheCursorBack(way);
      continue;
    }
    ExpectEndsWithZeroAndTheCursorBack(way);
  }
}

TEST_F(ScrUnderWine, PreviewFillsTheGivenWindowFollowsItsSizeAndEndsWhenItGoes) {
  PipedChild host(WineCommand({GLOBE_PREVIEW_HOST, "320", "240"}), env_);
  const std::string hwnd = host.Line();
  ASSERT_FALSE(hwnd.empty()) << "the preview host did not start";
  const std::optional<XWindow> hostWindow = display_->WaitForWindow("Preview host", 30s);
  ASSERT_TRUE(hostWindow);
  ASSERT_NO_FATAL_FAILURE(StartScr({"/p", hwnd}));

  // The saver's window is a child of the host's, filling its client area
  // and following it, as the host itself sees it. (Wine shows nothing a GL
  // child of another process's window draws: it renders such a child
  // off screen. On Windows the preview shows; its pixels are not judged here.)
  EXPECT_TRUE(PollUntil(
      30s, [&] { return host.Ask("child") == "child 320 240"; }, 200ms))
      << "no child of 320 x 240 in the preview window: " << host.Ask("child");
  if (const std::optional<Image> shot = display_->Capture(hostWindow->id))
    KeepScreenshot(*shot, "scr_preview");
  ASSERT_EQ(host.Ask("size 480 270"), "sized");
  EXPECT_TRUE(PollUntil(
      10s, [&] { return host.Ask("child") == "child 480 270"; }, 200ms))
      << "the preview did not follow its window's size: " << host.Ask("child");
  EXPECT_TRUE(scr_.Running());

  ASSERT_EQ(host.Ask("destroy"), "destroyed");
  const std::optional<ExitStatus> status = scr_.WaitFor(10s);
  ASSERT_TRUE(status) << "the preview outlived its window";
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

TEST_F(ScrUnderWine, SettingsShowTheBoxThatThereAreNoneAndRefusalsTheirBoxes) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {
      {{"/c"}, 0}, {{}, 0},     {{"/C:1234"}, 0},
      {{"/x"}, 1}, {{"/p"}, 1}, {{"/p", "12345678"}, 1},  // a handle no window has
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    ASSERT_NO_FATAL_FAILURE(StartScr(c.args));
    EXPECT_EQ(AnswerTheBox(), std::optional<int>(c.code)) << "globe.scr" << shown;
    scr_ = ChildProcess();
  }
}

}  // namespace
}  // namespace e2e
