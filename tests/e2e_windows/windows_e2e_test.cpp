// The Windows build, globe.exe, under Wine on real X servers with a window
// manager (openbox), driven with real key presses and judged by its pixels,
// as the Linux build is in tests/e2e. Each scenario has its own X server and
// its own Wine prefix, whose wineserver ends with the scenario.
//
// Under Wine a decorated window's X window is its client area: Wine keeps
// the Win32 outer rectangle and draws nothing around it, the window manager
// frames it. So the 640 x 480 outer size and the centring are read back from
// the client area and the frame Wine's metrics give it.
//
// Wine's message boxes take `y` for Yes and `n` for No (Escape would answer
// IDCANCEL, which Windows does not offer in a Yes/No box).
//
// GLOBE_E2E_ARTIFACTS=<folder> keeps screenshots as PNGs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "cursor_probe.h"
#include "globe_session.h"
#include "image.h"
#include "picture.h"
#include "wine_command.h"
#include "wine_run.h"
#include "x_display.h"
#include "xorg_server.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kHalfFieldOfView = 22.5 * M_PI / 180.0;

void Note(const std::string& text) {
  std::printf("[ measured ] %s\n", text.c_str());
}

std::string Geometry(const XWindow& w) {
  return std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.x) + "+" +
         std::to_string(w.y);
}

void Keep(const Image& image, const std::string& name) {
  const char* dir = std::getenv("GLOBE_E2E_ARTIFACTS");
  if (dir == nullptr || *dir == '\0') return;
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  WritePng(image, std::string(dir) + "/windows-" + test + "-" + name + ".png");
}

// The view of a client area `height` pixels high: pixels per unit at the
// globe's distance, and the sea-level sphere's silhouette width.
double FocalPixels(int height) {
  return height / 2.0 / std::tan(kHalfFieldOfView);
}
double SeaLevelWidth(int height) {
  return 2 * FocalPixels(height) * std::tan(std::asin(20.0 / 100.0));
}

// Where the overlay's raster position (-0.45, 0.32) one unit in front of the
// eye lands in a client area of this size, from its upper-left corner.
struct Point {
  double x, y;
};
Point OverlayOrigin(int width, int height) {
  const double f = 1 / std::tan(kHalfFieldOfView);
  const double aspect = static_cast<double>(width) / height;
  return {(1 + -0.45 * f / aspect) / 2 * width, (1 - 0.32 * f) / 2 * height};
}

// Runs of at least `wide` columns without text between the first and the
// last text column of `region`: the gaps between the overlay's words.
int WordGaps(const Image& image, const Rect& region, int wide) {
  std::vector<bool> text(region.Width(), false);
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (Classify(image.At(x, y)) == PixelKind::kText) text[x - region.left] = true;
    }
  }
  int gaps = 0, run = 0;
  bool started = false;
  for (bool column : text) {
    if (column) {
      gaps += started && run >= wide;
      started = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

// The current mode of the first output, as RandR reports it ("640x480").
std::string RandrMode(const Environment& env) {
  const CommandResult result = RunCommand({"xrandr", "--current"}, env, 5s);
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find('*') == std::string::npos) continue;
    std::istringstream fields(line);
    std::string mode;
    fields >> mode;
    return mode;
  }
  return "";
}

// Activates a window through the window manager (_NET_ACTIVE_WINDOW), as a
// click on it would. Wine takes the focus back only that way: a bare
// XSetInputFocus on its window does not reactivate the program.
bool Activate(const XDisplay& display, const std::string& id) {
  return RunCommand({"xdotool", "windowactivate", "--sync", id}, display.Env(), 10s).Succeeded();
}

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};
std::optional<FrameExtents> Extents(const XDisplay& display, const std::string& id) {
  FrameExtents e;
  if (std::sscanf(display.Property(id, "_NET_FRAME_EXTENTS").c_str(), "%d, %d, %d, %d", &e.left, &e.right,
                  &e.top, &e.bottom) != 4) {
    return std::nullopt;
  }
  return e;
}

class WineScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WhyNoWindowsExecutable(); !why.empty()) GTEST_SKIP() << why;
  }

  // An Xvfb of `screen`, openbox, a prefix and globe.exe at its first question.
  void LaunchOnXvfb(const std::string& screen) {
    xvfb_ = std::make_unique<XvfbServer>(screen);
    ASSERT_TRUE(xvfb_->Ready()) << "Xvfb -screen 0 " << screen << " did not start";
    ASSERT_NO_FATAL_FAILURE(Launch(xvfb_->Env(), xvfb_->Display()));
  }

  // Xorg with the dummy driver; skips, saying why, where it cannot start.
  void LaunchOnXorg() {
    xorg_ = std::make_unique<XorgDummyServer>();
    if (!xorg_->Ready()) GTEST_SKIP() << "no real display-mode switch here: " << xorg_->Problem();
    ASSERT_NO_FATAL_FAILURE(Launch(xorg_->Env(), xorg_->Display()));
  }

  void Launch(const Environment& env, const std::string& name) {
    display_name_ = name;
    display_ = std::make_unique<XDisplay>(env);
    manager_ = std::make_unique<WindowManager>(env);
    ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    prefix_ = std::make_unique<WinePrefix>();
    ASSERT_TRUE(prefix_->Ready()) << "no Wine prefix (tests/support/with-wine.sh)";
    globe_ = std::make_unique<GlobeSession>(*display_, WineCommand({GLOBE_WINDOWS_EXE}), prefix_->Env(env));
    ASSERT_TRUE(globe_->Started()) << "cannot start wine " << GLOBE_WINDOWS_EXE;
  }

  // Presses `key` in the box titled `caption` once it is up.
  void Answer(const std::string& caption, const std::string& key) {
    // Wine's first start in a prefix takes a few seconds.
    ASSERT_TRUE(globe_->Answer(caption, key, 30s)) << "no \"" << caption << "\" box";
  }

  // The main window once it has settled: Wine maps it and openbox frames and
  // places it in steps, and in between the window can stand at the origin
  // (seen: the client area at +0+0). It counts once it is viewable and two
  // reads 200 ms apart agree.
  std::optional<XWindow> SettledMainWindow() {
    std::optional<XWindow> last = globe_->WaitForMainWindow(20s);
    if (!last) return last;
    std::this_thread::sleep_for(200ms);
    PollUntil(
        10s,
        [&] {
          const std::optional<XWindow> now = display_->WaitForWindow(kMainTitle, 1s);
          const bool same = now && now->x == last->x && now->y == last->y && now->width == last->width &&
                            now->height == last->height && display_->IsViewable(now->id);
          if (now) last = now;
          return same;
        },
        200ms);
    return last;
  }

  // The windowed layout: a decorated window whose outer rectangle is
  // 640 x 480, centred on a 1024 x 768 screen, with the globe drawn.
  void ExpectWindowedLayout() {
    const auto window = SettledMainWindow();
    ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
    main_ = *window;
    const auto frame = Extents(*display_, main_.id);
    Note("client area " + Geometry(main_) + ", openbox frame " +
         (frame ? std::to_string(frame->left) + "," + std::to_string(frame->right) + "," +
                      std::to_string(frame->top) + "," + std::to_string(frame->bottom)
                : std::string("none")));
    // Wine's border on the left, right and bottom, its caption and border on top.
    const int border = main_.x - 192;
    EXPECT_GT(border, 0);
    EXPECT_EQ(main_.width + 2 * border, 640) << "outer width, border " << border;
    EXPECT_EQ(main_.y + main_.height + border, 144 + 480) << "outer bottom edge";
    EXPECT_GT(main_.y - 144, border) << "a caption above the client area";
    ASSERT_TRUE(frame.has_value()) << "the window manager frames the window";
    EXPECT_GT(frame->top, 0) << "decorated: a title bar";
    ASSERT_TRUE(globe_->WaitForGlobe(80, 20s).has_value()) << "the globe was never drawn";
  }

  void CloseWithEscape() {
    ASSERT_TRUE(display_->PressKeys(main_.id, {"Escape"}));
    ExpectExitZero("Esc");
  }

  void ExpectExitZero(const std::string& how) {
    const auto status = globe_->Process().WaitFor(10s);
    ASSERT_TRUE(status.has_value()) << "still running 10 s after " << how;
    Note("exit after " + how + ": " + status->Describe());
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
    EXPECT_TRUE(display_->WaitForNoWindow(kMainTitle));
  }

  std::optional<Image> WaitForSeaAndLand(int top) {
    std::optional<Image> shot;
    PollUntil(20s, [&] {
      shot = globe_->Capture();
      const auto disc = shot ? FindDisc(*shot, top) : std::nullopt;
      if (!disc) return false;
      const Census census = Count(*shot, *disc);
      return census.sea > 1000 && census.land > 1000;
    });
    return shot;
  }

  // Destroyed in reverse: the program, its prefix, the window manager, the server.
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XorgDummyServer> xorg_;
  std::string display_name_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<WindowManager> manager_;
  std::unique_ptr<WinePrefix> prefix_;
  ChildProcess other_app_;
  std::unique_ptr<GlobeSession> globe_;
  XWindow main_;
};

TEST_F(WineScenario, WindowedRunIsCentredDrawsTheGlobeAndFollowsTheKeys) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXvfb("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "n"));
  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
  EXPECT_EQ(CursorVisible(display_name_), std::optional<bool>(true)) << "the arrow over the window";

  // Sea and land in a disc at the centre, black around it.
  const int w = main_.width, h = main_.height;
  const auto shot = WaitForSeaAndLand(80);
  ASSERT_TRUE(shot.has_value());
  Keep(*shot, "windowed");
  const auto disc = FitDisc(*shot, 80);
  ASSERT_TRUE(disc.has_value());
  const Census inside = Count(*shot, disc->bounds);
  Note("disc " + std::to_string(disc->Width()) + " px across at (" + std::to_string(disc->centre_x) + ", " +
       std::to_string(disc->centre_y) + "); sea " + std::to_string(inside.sea) + ", land " +
       std::to_string(inside.land));
  EXPECT_NEAR(disc->centre_x, w / 2.0, 3);
  EXPECT_NEAR(disc->centre_y, h / 2.0, 3);
  EXPECT_GT(disc->Width(), SeaLevelWidth(h) - 2);
  EXPECT_LT(disc->Width(), SeaLevelWidth(h) + 10);
  EXPECT_GT(inside.sea, 1000);
  EXPECT_GT(inside.land, 1000);

  // The white overlay line at the raster position, its words apart as on
  // Linux (the space glyphs keep their advance).
  const Rect overlay{0, 0, w, 80};
  const auto text = BoundsOf(*shot, PixelKind::kText, overlay);
  ASSERT_TRUE(text.has_value()) << "no overlay text";
  const Point origin = OverlayOrigin(w, h);
  const int gaps = WordGaps(*shot, overlay, 5);
  Note("overlay text x " + std::to_string(text->left) + ".." + std::to_string(text->right) + ", y " +
       std::to_string(text->top) + ".." + std::to_string(text->bottom) + "; raster position (" +
       std::to_string(origin.x) + ", " + std::to_string(origin.y) + "); word gaps " + std::to_string(gaps));
  EXPECT_GT(Count(*shot, overlay).text, 300);
  EXPECT_NEAR(text->left, origin.x, 5) << "the line starts at the raster position";
  EXPECT_NEAR(text->bottom, origin.y, 6) << "its baseline lies at the raster position";
  EXPECT_EQ(gaps, 5) << "Frames | per | Second: | N | Krok: | N";

  // The arrow keys move the globe: one unit is FocalPixels / 100 pixels.
  const double unit = FocalPixels(h) / 100;
  struct Step {
    std::vector<std::string> keys;
    double dx;      // expected move of the centre, in units
    int widthSign;  // -1 smaller, +1 larger, 0 the same
  };
  const Step steps[] = {
      {std::vector<std::string>(5, "Left"), -5, 0},  {std::vector<std::string>(10, "Right"), 10, 0},
      {std::vector<std::string>(5, "Left"), -5, 0},  {std::vector<std::string>(10, "Up"), 0, -1},
      {std::vector<std::string>(20, "Down"), 0, +1},
  };
  auto before = FitDisc(*globe_->Capture(), 80);
  ASSERT_TRUE(before.has_value());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys.front() + " x " + std::to_string(step.keys.size()));
    ASSERT_TRUE(display_->PressKeys(main_.id, step.keys));
    ASSERT_TRUE(globe_->WaitForFrames(2, 10s)) << "no new frames after the keys";
    const auto shot_after = globe_->Capture();
    ASSERT_TRUE(shot_after.has_value());
    const auto after = FitDisc(*shot_after, 80);
    ASSERT_TRUE(after.has_value());
    Note(step.keys.front() + " x " + std::to_string(step.keys.size()) + ": centre " +
         std::to_string(before->centre_x) + " -> " + std::to_string(after->centre_x) + ", width " +
         std::to_string(before->Width()) + " -> " + std::to_string(after->Width()));
    EXPECT_NEAR(after->centre_x - before->centre_x, step.dx * unit, 4 + std::fabs(step.dx) * unit * 0.1);
    if (step.widthSign < 0) {
      EXPECT_LT(after->Width(), before->Width() - 10) << "Up moves the globe away";
    } else if (step.widthSign > 0) {
      EXPECT_GT(after->Width(), before->Width() + 20) << "Down brings it nearer";
    }
    before = after;
  }

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
}

TEST_F(WineScenario, LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXvfb("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "n"));
  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
  ASSERT_TRUE(globe_->WaitForFrames(2, 10s));

  other_app_ = ChildProcess::Start({"xmessage", "-geometry", "+0+0", "Another application"}, display_->Env());
  ASSERT_TRUE(other_app_.Started()) << "cannot start xmessage";
  const auto other = display_->WaitForWindow("xmessage");
  ASSERT_TRUE(other.has_value()) << "no xmessage window";
  ASSERT_TRUE(Activate(*display_, other->id));

  std::optional<Image> still;
  const bool settled = PollUntil(5s, [&] {
    auto a = globe_->Capture();
    std::this_thread::sleep_for(300ms);
    still = globe_->Capture();
    return a && still && *a == *still;
  });
  ASSERT_TRUE(settled) << "the picture kept changing after the focus went to xmessage";
  std::this_thread::sleep_for(1s);
  const auto later = globe_->Capture();
  ASSERT_TRUE(later.has_value());
  EXPECT_TRUE(*later == *still) << "drawn while another application had the focus";
  ASSERT_TRUE(globe_->Process().Running());

  ASSERT_TRUE(Activate(*display_, main_.id));
  const auto refocused = Clock::now();
  std::optional<Image> moved;
  const bool resumed = PollUntil(5s, [&] {
    moved = globe_->Capture();
    return moved && *moved != *later;
  });
  Note("drawing resumed " + std::to_string(std::chrono::duration<double>(Clock::now() - refocused).count()) +
       " s after the focus came back");
  EXPECT_TRUE(resumed) << "the picture stayed still after the focus came back";
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
}

// openbox's close (Alt+F4) asks the window to close, as the title bar's
// close button does.
TEST_F(WineScenario, ACloseFromTheWindowManagerEndsWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXvfb("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "n"));
  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
  ASSERT_TRUE(display_->PressKeys(main_.id, {"alt+F4"}));
  ExpectExitZero("the window manager's close");
  // The settings key is named and never written.
  EXPECT_FALSE(prefix_->RegistryHolds("AppWizard")) << "the program wrote to the registry";
  EXPECT_TRUE(prefix_->RegistryHolds("Software\\\\Wine")) << "the check reads the prefix's registry";
}

TEST_F(WineScenario, FullScreenSwitchesTheDisplayTo640x480AndBack) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXorg());
  ASSERT_EQ(RandrMode(display_->Env()), "1024x768") << "the dummy server starts in 1024x768";
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "y"));
  const auto window = globe_->WaitForMainWindow(20s);
  ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
  main_ = *window;
  const std::string mode = RandrMode(display_->Env());
  const auto screen = display_->Mode();
  Note("full screen: window " + Geometry(main_) + ", RandR mode " + mode + ", screen " +
       (screen ? std::to_string(screen->width) + "x" + std::to_string(screen->height) : std::string("?")));
  EXPECT_EQ(mode, "640x480") << "the display really switched";
  EXPECT_EQ(Geometry(main_), "640x480+0+0") << "a pop-up covering the screen from its origin";
  const auto frame = Extents(*display_, main_.id);
  if (frame) {
    EXPECT_EQ(frame->left + frame->right + frame->top + frame->bottom, 0) << "borderless";
  }
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value()) << "the mode was accepted: no fallback";
  // Wine hides the cursor once it has taken in the new window: wait for it.
  PollUntil(2s, [&] { return CursorVisible(display_name_) == std::optional<bool>(false); });
  EXPECT_EQ(CursorVisible(display_name_), std::optional<bool>(false)) << "the cursor is hidden";

  const auto shot = WaitForSeaAndLand(80);
  ASSERT_TRUE(shot.has_value()) << "no globe of sea and land";
  Keep(*shot, "fullscreen");
  const auto disc = FitDisc(*shot, 80);
  ASSERT_TRUE(disc.has_value());
  EXPECT_NEAR(disc->centre_x, 320, 3);
  EXPECT_NEAR(disc->centre_y, 240, 3);
  EXPECT_GT(Count(*shot, Rect{0, 0, 640, 80}).text, 300) << "the overlay line";

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  const std::string restored = RandrMode(display_->Env());
  Note("after Esc: RandR mode " + restored);
  EXPECT_EQ(restored, "1024x768") << "the desktop's mode is back";
}

TEST_F(WineScenario, RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXvfb("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "y"));
  const auto fallback = display_->WaitForWindow(kFallbackCaption, 20s);
  ASSERT_TRUE(fallback.has_value()) << "no \"" << kFallbackCaption << "\" question";
  for (const XWindow& window : display_->Windows()) EXPECT_NE(window.title, kMainTitle) << "window too early";
  ASSERT_TRUE(display_->PressKeys(fallback->id, {"y"}));
  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
  for (const char* caption : {kStartCaption, kFallbackCaption, kErrorCaption}) {
    EXPECT_FALSE(display_->FindWindow(caption).has_value()) << "a further box \"" << caption << "\"";
  }
  EXPECT_EQ(display_->Mode()->width, 1024);
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
}

TEST_F(WineScenario, RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnXvfb("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, "y"));
  ASSERT_NO_FATAL_FAILURE(Answer(kFallbackCaption, "n"));

  bool main_seen = false;
  auto watch = [&] {
    for (const XWindow& window : display_->Windows()) main_seen |= window.title == kMainTitle;
  };
  std::optional<XWindow> error;
  PollUntil(20s, [&] {
    watch();
    return (error = display_->FindWindow(kErrorCaption)).has_value();
  });
  ASSERT_TRUE(error.has_value()) << "no \"" << kErrorCaption << "\" box";
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value());
  if (const auto box = display_->Capture(error->id)) Keep(*box, "error-box");
  ASSERT_TRUE(display_->PressKeys(error->id, {"Return"}));

  std::optional<ExitStatus> status;
  PollUntil(10s, [&] {
    watch();
    return (status = globe_->Process().WaitFor(0ms)).has_value();
  });
  ASSERT_TRUE(status.has_value()) << "still running after \"Program Will Now Close.\"";
  Note("after the ERROR box: " + status->Describe());
  EXPECT_TRUE(status->exited) << status->Describe();
  EXPECT_NE(status->code, 0) << "a failed start-up is not a normal close";
  EXPECT_FALSE(main_seen) << "the main window appeared";
}

}  // namespace
}  // namespace e2e
