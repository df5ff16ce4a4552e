// The real program on real X servers, driven with real key presses and
// judged by the pixels it puts on the screen. Each scenario starts its own
// Xvfb of the size it needs: full-screen runs need a screen that offers
// 640 x 480 itself, the others a larger one.
//
// GLOBE_E2E_ARTIFACTS=<folder> keeps some of the screenshots as PNGs;
// GLOBE_E2E_SCREENSHOT=<file.png> makes the windowed run save the README
// picture first (tools/screenshot.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "processes.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Rows above this hold the overlay line; the disc starts well below it.
constexpr int kOverlayRows = 80;
// The view: 45 degrees of vertical field over 480 rows, the globe's centre
// 100 units in front of the eye plus the offsets.
const double kFocalPixels = 240.0 / std::tan(22.5 * M_PI / 180.0);
constexpr double kDistance = 100.0;

struct Span {
  double centre, width;  // along the middle row, in pixels
};

// Where the silhouette of a sphere of `radius` at (x, 0, -(100 - z)) lies
// along the middle row of the 640-pixel view. Off the axis the silhouette
// reaches further on the far side, so its middle moves a little more than
// the sphere's centre (5.8 px a unit): about 6.0 px a unit at 5 units.
Span Silhouette(double x, double z, double radius) {
  const double depth = kDistance - z;
  const double centre = std::atan2(x, depth);
  const double half = std::asin(radius / std::hypot(x, depth));
  const double left = kFocalPixels * std::tan(centre - half);
  const double right = kFocalPixels * std::tan(centre + half);
  return {320 + (left + right) / 2, right - left};
}

// The radius of a centred sphere whose disc is `width` pixels across: 20 at
// sea level, more as the relief grows.
double RadiusForWidth(double width) {
  return kDistance * std::sin(std::atan(width / 2 / kFocalPixels));
}

void Note(const std::string& text) {
  std::printf("[ measured ] %s\n", text.c_str());
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << r.Width() << "x" << r.Height() << " centred at (" << r.CentreX() << ", " << r.CentreY() << ")";
  return out.str();
}

std::string Describe(const Disc& d) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << "fitted " << d.Width() << " px across, centre (" << d.centre_x << ", " << d.centre_y
      << "); bounds " << Describe(d.bounds);
  return out.str();
}

// Keeps a screenshot for a person to look at when GLOBE_E2E_ARTIFACTS names
// a folder.
void Keep(const Image& image, const std::string& name) {
  KeepScreenshot(image,
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name);
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The decorations field of the window's _MOTIF_WM_HINTS, when its flags say
// it is given: 0 asks a window manager for no frame at all.
std::optional<unsigned long> Decorations(const XDisplay& display, const std::string& id) {
  const std::string hints = display.Property(id, "_MOTIF_WM_HINTS");
  unsigned long flags = 0, functions = 0, decorations = 0;
  if (std::sscanf(hints.c_str(), "%lx, %lx, %lx", &flags, &functions, &decorations) != 3 || !(flags & 2)) {
    return std::nullopt;
  }
  return decorations;
}

class GlobeScenario : public ::testing::Test {
 protected:
  // Waits for the box titled `caption`: zenity's, the program's child, with
  // `icon`, kept as a screenshot. The box's window.
  std::optional<XWindow> ExpectBox(const std::string& caption, const std::string& icon) {
    const auto box = display_->WaitForWindow(caption);
    EXPECT_TRUE(box.has_value()) << "no \"" << caption << "\" box";
    if (!box) return box;
    EXPECT_EQ(box->instance, "zenity") << "not the desktop's box";
    const std::vector<std::string> command = BoxCommand(globe_->Process().Pid());
    EXPECT_TRUE(HasArgument(command, "--icon-name=" + icon)) << caption << " without the icon " << icon;
    EXPECT_TRUE(HasArgument(command, "--title=" + caption));
    // GTK draws its box a moment after it maps it.
    std::this_thread::sleep_for(300ms);
    if (const auto shot = display_->Capture(box->id))
      Keep(*shot, caption == kStartCaption ? "question" : caption);
    return box;
  }

  // A server of `screen` and the program on it, at its first question.
  void Launch(const std::string& screen) {
    server_ = std::make_unique<XvfbServer>(screen);
    ASSERT_TRUE(server_->Ready()) << "Xvfb -screen 0 " << screen << " did not start";
    display_ = std::make_unique<XDisplay>(server_->Env());
    const auto mode = display_->Mode();
    ASSERT_TRUE(mode.has_value()) << "cannot read the screen mode";
    mode_before_ = *mode;
    ASSERT_TRUE(display_->InternAtom("_MOTIF_WM_HINTS"));
    globe_ = std::make_unique<GlobeSession>(*display_, GLOBE_EXE);
    ASSERT_TRUE(globe_->Started()) << "cannot start " << GLOBE_EXE;
  }

  // The program answered No to the start-up question, its window up and the
  // globe drawn.
  void StartWindowed() {
    ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
    const auto box = ExpectBox(kStartCaption, "dialog-question");
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(display_->PressKeys(box->id, {"Escape"}));
    ASSERT_NO_FATAL_FAILURE(ExpectMainWindow(640, 480, 192, 144));
  }

  void ExpectMainWindow(int width, int height, int x, int y) {
    const auto window = globe_->WaitForMainWindow();
    ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
    main_ = *window;
    Note("main window " + std::to_string(main_.width) + "x" + std::to_string(main_.height) + "+" +
         std::to_string(main_.x) + "+" + std::to_string(main_.y));
    EXPECT_EQ(main_.width, width);
    EXPECT_EQ(main_.height, height);
    EXPECT_EQ(main_.x, x);
    EXPECT_EQ(main_.y, y);
    ASSERT_TRUE(globe_->WaitForGlobe(kOverlayRows).has_value()) << "the globe was never drawn";
  }

  // Esc ends the program with exit code 0, promptly.
  void CloseWithEscape() {
    const auto pressed = Clock::now();
    ASSERT_TRUE(display_->PressKeys(main_.id, {"Escape"}));
    const auto status = globe_->Process().WaitFor(2s);
    ASSERT_TRUE(status.has_value()) << "still running " << Seconds(Clock::now() - pressed) << " s after Esc";
    Note("exit after Esc: " + status->Describe() + " after " +
         std::to_string(Seconds(Clock::now() - pressed)) + " s");
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
    EXPECT_EQ(globe_->StandardError(), "") << "a successful run writes nothing to standard error";
  }

  void ExpectModeUnchanged() {
    const auto mode = display_->Mode();
    ASSERT_TRUE(mode.has_value());
    Note("screen mode after exit " + std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
         std::to_string(mode->depth));
    EXPECT_TRUE(*mode == mode_before_) << mode->width << "x" << mode->height << "x" << mode->depth;
  }

  // Polls screenshots until the near side shows both sea and land, as it
  // does a little while into the run (on the first frames the raised half
  // may face away, and now and then one side stays all land or all sea for a
  // few dozen frames). The last shot taken.
  std::optional<Image> WaitForSeaAndLand() {
    std::optional<Image> shot;
    PollUntil(10s, [&] {
      shot = globe_->Capture();
      const auto disc = shot ? FindDisc(*shot, kOverlayRows) : std::nullopt;
      if (!disc) return false;
      const Census census = Count(*shot, *disc);
      return census.sea > 1000 && census.land > 1000;
    });
    return shot;
  }

  std::optional<Image> Shot() {
    auto shot = globe_->Capture();
    EXPECT_TRUE(shot.has_value()) << "cannot capture the main window";
    return shot;
  }

  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XDisplay> display_;
  ChildProcess other_app_;
  std::unique_ptr<GlobeSession> globe_;  // ends before the server
  ScreenMode mode_before_;
  XWindow main_;
};

// Saves the README picture when asked to: GLOBE_E2E_SCREENSHOT names the
// PNG, GLOBE_E2E_SCREENSHOT_SECONDS how long the relief grows first.
void SaveScreenshotIfAsked(GlobeSession& globe) {
  const char* path = std::getenv("GLOBE_E2E_SCREENSHOT");
  if (path == nullptr || *path == '\0') return;
  const char* wait = std::getenv("GLOBE_E2E_SCREENSHOT_SECONDS");
  std::this_thread::sleep_for(std::chrono::seconds(wait != nullptr ? std::atoi(wait) : 12));
  const auto shot = globe.Capture();
  ASSERT_TRUE(shot.has_value());
  ASSERT_TRUE(WritePng(*shot, path)) << "cannot write " << path;
  Note(std::string("screenshot saved to ") + path);
}

TEST_F(GlobeScenario, WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  Note("windowed _MOTIF_WM_HINTS: " + display_->Property(main_.id, "_MOTIF_WM_HINTS"));
  EXPECT_NE(Decorations(*display_, main_.id), std::optional<unsigned long>(0))
      << "a windowed run has a frame";
  EXPECT_EQ(CursorVisible(server_->Display()), std::optional<bool>(true)) << "the arrow over the window";
  ASSERT_NO_FATAL_FAILURE(SaveScreenshotIfAsked(*globe_));

  // The picture: a disc of sea and land at the centre, black around it, the
  // overlay line in the upper-left.
  auto first = Shot();
  ASSERT_TRUE(first.has_value());
  Keep(*first, "first");
  const auto disc = FitDisc(*first, kOverlayRows);
  ASSERT_TRUE(disc.has_value());
  Note("first disc " + Describe(*disc));
  // The sea-level sphere's silhouette is 236.5 px across; relief only adds.
  const double sea_level = Silhouette(0, 0, 20).width;
  EXPECT_GT(disc->Width(), sea_level - 2);
  EXPECT_LT(disc->Width(), sea_level + 8);
  EXPECT_NEAR(disc->bounds.Height(), disc->bounds.Width(), 6);
  EXPECT_NEAR(disc->centre_x, 320, 3);
  EXPECT_NEAR(disc->centre_y, 240, 3);

  const Rect overlay{0, 0, first->width, kOverlayRows};
  const Census top = Count(*first, overlay);
  const auto text = BoundsOf(*first, PixelKind::kText, overlay);
  ASSERT_TRUE(text.has_value()) << "no overlay text";
  Note("overlay: " + std::to_string(top.text) + " white pixels, bounds x " + std::to_string(text->left) +
       ".." + std::to_string(text->right) + ", y " + std::to_string(text->top) + ".." +
       std::to_string(text->bottom));
  EXPECT_GT(top.text, 300);
  EXPECT_EQ(top.sea + top.land, 0);
  EXPECT_NEAR(text->left, 59, 5) << "the line starts at the raster position";
  EXPECT_NEAR(text->bottom, 58, 6) << "the baseline lies near row 55";
  EXPECT_GT(text->top, 30);
  EXPECT_GT(text->Width(), 200) << "the line spells out frame rate and step";
  EXPECT_EQ(Count(*first, Rect{first->width / 2, 0, first->width, 30}).text, 0);

  // The relief grows and the globe spins from frame to frame.
  std::this_thread::sleep_for(1s);
  const auto later = Shot();
  ASSERT_TRUE(later.has_value());
  Keep(*later, "later");
  int changed = 0;
  for (size_t i = 0; i < later->pixels.size(); ++i) changed += !(later->pixels[i] == first->pixels[i]);
  Note("pixels changed in one second: " + std::to_string(changed));
  EXPECT_GT(changed, 1000);

  // Sea and land, and nothing but black around them.
  const auto both = WaitForSeaAndLand();
  ASSERT_TRUE(both.has_value());
  const auto grown = FindDisc(*both, kOverlayRows);
  ASSERT_TRUE(grown.has_value());
  const Census inside = Count(*both, *grown);
  const Census below = Count(*both, Rect{0, kOverlayRows, both->width, both->height});
  Note("sea and land: disc " + Describe(*grown) + "; in its square sea " + std::to_string(inside.sea) +
       ", land " + std::to_string(inside.land) + ", black " + std::to_string(inside.background) + ", other " +
       std::to_string(inside.other));
  EXPECT_GT(inside.sea, 1000);
  EXPECT_GT(inside.land, 1000);
  // Sea and land blend only along the coasts (a few per cent of the disc,
  // more as the coasts grow ragged).
  EXPECT_LT(inside.other, (inside.sea + inside.land) / 5);
  EXPECT_EQ(below.Total() - inside.Total(), below.background - inside.background)
      << "something other than black outside the disc";
  // A disc: the corners of its square are background, about 1 - pi/4 of it.
  EXPECT_NEAR(inside.background, (1 - M_PI / 4) * grown->Width() * grown->Height(), 0.02 * inside.Total());

  // The view keys, judged against where a sphere of the disc's present size
  // must land for the offsets the keys have set.
  const auto now = Shot();
  ASSERT_TRUE(now.has_value());
  const auto start = FitDisc(*now, kOverlayRows);
  ASSERT_TRUE(start.has_value());
  const double radius = RadiusForWidth(start->Width());
  Note("start " + Describe(*start) + ": a sphere of radius " + std::to_string(radius));
  struct Step {
    std::vector<std::string> keys;
    double offset_x, offset_z;  // the view offsets after the keys
  };
  const Step steps[] = {
      {std::vector<std::string>(5, "Left"), -5, 0},   // 5 units left
      {std::vector<std::string>(10, "Right"), 5, 0},  // through the middle to 5 units right
      {std::vector<std::string>(5, "Left"), 0, 0},    // back to the middle
      {std::vector<std::string>(10, "Up"), 0, -10},   // 10 units away: 110 from the eye
      {std::vector<std::string>(20, "Down"), 0, 10},  // 10 units nearer than at first: 90
  };
  std::vector<Disc> discs;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys.front() + " x " + std::to_string(step.keys.size()));
    const Span want = Silhouette(step.offset_x, step.offset_z, radius);
    ASSERT_TRUE(display_->PressKeys(main_.id, step.keys));
    // Every key has reached the program when xdotool returns; the frame under
    // way may have missed some, the one after has them all.
    ASSERT_TRUE(globe_->WaitForFrames(2)) << "no new frames after the keys";
    const auto shot = Shot();
    ASSERT_TRUE(shot.has_value());
    const auto disc = FitDisc(*shot, kOverlayRows);
    ASSERT_TRUE(disc.has_value());
    Note(step.keys.front() + " x " + std::to_string(step.keys.size()) + ": disc " + Describe(*disc) +
         "; expected " + std::to_string(want.width) + " across at x " + std::to_string(want.centre));
    // Relief on the limb pulls the fit by a pixel or two; one press is 6 px,
    // one unit nearer or farther 2.4 px of width.
    EXPECT_NEAR(disc->centre_x, want.centre, 3);
    EXPECT_NEAR(disc->Width(), want.width, 4);
    EXPECT_NEAR(disc->centre_y, 240, 3) << "no key moves the globe up or down";
    discs.push_back(*disc);
  }
  Note("per Left/Right press: " + std::to_string((discs[1].centre_x - discs[0].centre_x) / 10) +
       " px; width 100 -> 110 -> 90 units away: " + std::to_string(discs[2].Width()) + " -> " +
       std::to_string(discs[3].Width()) + " -> " + std::to_string(discs[4].Width()));
  EXPECT_LT(discs[3].Width(), discs[2].Width()) << "Up moves the globe away";
  EXPECT_GT(discs[4].Width(), discs[2].Width()) << "Down brings it nearer";

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  EXPECT_TRUE(display_->WaitForNoWindow(kMainTitle));
  ExpectModeUnchanged();
}

TEST_F(GlobeScenario, FullScreenOnA640x480ScreenCoversItAndRestoresTheMode) {
  ASSERT_NO_FATAL_FAILURE(Launch("640x480x24"));
  ASSERT_TRUE(globe_->Answer(kStartCaption, "Return"));
  ASSERT_NO_FATAL_FAILURE(ExpectMainWindow(640, 480, 0, 0));
  Note("full-screen _MOTIF_WM_HINTS: " + display_->Property(main_.id, "_MOTIF_WM_HINTS"));
  EXPECT_EQ(Decorations(*display_, main_.id), std::optional<unsigned long>(0)) << "full-screen has no frame";
  EXPECT_EQ(CursorVisible(server_->Display()), std::optional<bool>(false)) << "the cursor is hidden";
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value()) << "the mode was accepted: no fallback";

  const auto shot = WaitForSeaAndLand();
  ASSERT_TRUE(shot.has_value());
  Keep(*shot, "screen");
  const auto disc = FitDisc(*shot, kOverlayRows);
  ASSERT_TRUE(disc.has_value());
  const Census inside = Count(*shot, disc->bounds);
  Note("full-screen disc " + Describe(*disc) + "; sea " + std::to_string(inside.sea) + ", land " +
       std::to_string(inside.land));
  EXPECT_NEAR(disc->centre_x, 320, 3);
  EXPECT_NEAR(disc->centre_y, 240, 3);
  EXPECT_GT(disc->Width(), Silhouette(0, 0, 20).width - 2);
  EXPECT_LT(disc->Width(), Silhouette(0, 0, 20).width + 8);
  EXPECT_GT(inside.sea, 1000);
  EXPECT_GT(inside.land, 1000);
  EXPECT_GT(Count(*shot, Rect{0, 0, shot->width, kOverlayRows}).text, 300);

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
  EXPECT_EQ(CursorVisible(server_->Display()), std::optional<bool>(true)) << "the cursor is back";
}

TEST_F(GlobeScenario, RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout) {
  ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
  ASSERT_TRUE(globe_->Answer(kStartCaption, "Return"));
  const auto fallback = ExpectBox(kFallbackCaption, "dialog-warning");
  ASSERT_TRUE(fallback.has_value()) << "no \"" << kFallbackCaption << "\" question";
  Note("fallback box " + std::to_string(fallback->width) + "x" + std::to_string(fallback->height));
  for (const XWindow& window : display_->Windows()) EXPECT_NE(window.title, kMainTitle) << "window too early";
  ASSERT_TRUE(display_->PressKeys(fallback->id, {"Return"}));

  ASSERT_NO_FATAL_FAILURE(ExpectMainWindow(640, 480, 192, 144));
  EXPECT_NE(Decorations(*display_, main_.id), std::optional<unsigned long>(0));
  EXPECT_EQ(CursorVisible(server_->Display()), std::optional<bool>(true));
  for (const char* caption : {kStartCaption, kFallbackCaption, kErrorCaption}) {
    EXPECT_FALSE(display_->FindWindow(caption).has_value()) << "a further box \"" << caption << "\"";
  }
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
}

TEST_F(GlobeScenario, RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow) {
  ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
  ASSERT_TRUE(globe_->Answer(kStartCaption, "Return"));
  ASSERT_TRUE(globe_->Answer(kFallbackCaption, "Escape")) << "no \"" << kFallbackCaption << "\" question";

  // Watch for the main window all the way to the program's end.
  bool main_seen = false;
  auto watch = [&] {
    for (const XWindow& window : display_->Windows()) main_seen |= window.title == kMainTitle;
  };
  std::optional<XWindow> error;
  PollUntil(10s, [&] {
    watch();
    return (error = display_->FindWindow(kErrorCaption)).has_value();
  });
  ASSERT_TRUE(error.has_value()) << "no \"" << kErrorCaption << "\" box";
  ASSERT_TRUE(ExpectBox(kErrorCaption, "dialog-error").has_value());
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value());
  ASSERT_TRUE(display_->PressKeys(error->id, {"Return"}));

  std::optional<ExitStatus> status;
  PollUntil(5s, [&] {
    watch();
    return (status = globe_->Process().WaitFor(0ms)).has_value();
  });
  ASSERT_TRUE(status.has_value()) << "still running after \"Program Will Now Close.\"";
  Note("after ERROR box: " + status->Describe());
  EXPECT_TRUE(status->exited) << status->Describe();
  EXPECT_NE(status->code, 0) << "a failed start-up is not a normal close";
  EXPECT_FALSE(main_seen) << "the main window appeared";
  EXPECT_TRUE(display_->WaitForNoWindow(kErrorCaption));
  ExpectModeUnchanged();
}

TEST_F(GlobeScenario, LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  other_app_ = ChildProcess::Start({"xmessage", "-geometry", "+0+0", "Another application"}, display_->Env());
  ASSERT_TRUE(other_app_.Started()) << "cannot start xmessage";
  const auto other = display_->WaitForWindow("xmessage");
  ASSERT_TRUE(other.has_value()) << "no xmessage window";
  ASSERT_TRUE(display_->Focus(other->id));

  // A frame under way when the focus went may still land; then nothing moves.
  std::optional<Image> still;
  const bool settled = PollUntil(3s, [&] {
    auto a = globe_->Capture();
    std::this_thread::sleep_for(250ms);
    still = globe_->Capture();
    return a && still && *a == *still;
  });
  ASSERT_TRUE(settled) << "the picture kept changing after the focus went to xmessage";
  std::this_thread::sleep_for(1s);
  const auto second = Shot();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(*second == *still) << "drawn while another application had the focus";
  ASSERT_TRUE(globe_->Process().Running());

  ASSERT_TRUE(display_->Focus(main_.id));
  std::optional<Image> moved;
  const auto refocused = Clock::now();
  const bool resumed = PollUntil(3s, [&] {
    moved = globe_->Capture();
    return moved && *moved != *second;
  });
  Note("drawing resumed " + std::to_string(Seconds(Clock::now() - refocused)) +
       " s after the focus came back");
  EXPECT_TRUE(resumed) << "the picture stayed still after the focus came back";
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
}

// A close signal while full-screen goes through the same teardown as Esc.
class CloseSignal : public GlobeScenario, public ::testing::WithParamInterface<int> {};

TEST_P(CloseSignal, EndsAFullScreenRunWithExitCodeZeroAndTheModeRestored) {
  ASSERT_NO_FATAL_FAILURE(Launch("640x480x24"));
  ASSERT_TRUE(globe_->Answer(kStartCaption, "Return"));
  ASSERT_NO_FATAL_FAILURE(ExpectMainWindow(640, 480, 0, 0));
  const auto sent = Clock::now();
  ASSERT_TRUE(globe_->Process().Signal(GetParam()));
  const auto status = globe_->Process().WaitFor(2s);
  ASSERT_TRUE(status.has_value()) << "still running " << Seconds(Clock::now() - sent) << " s after "
                                  << strsignal(GetParam());
  Note(std::string(strsignal(GetParam())) + ": " + status->Describe() + " after " +
       std::to_string(Seconds(Clock::now() - sent)) + " s");
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_EQ(globe_->StandardError(), "");
  EXPECT_TRUE(display_->WaitForNoWindow(kMainTitle));
  ExpectModeUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace e2e
