// The program as a Wayland client of a real compositor: Weston, nested in a
// private Xvfb (weston_server.h), with SDL's Wayland driver and no X
// display in the program's environment. Weston places windows itself, so
// the program's window is found in the output's picture: its client area
// is the only pure black there, the desktop is flat grey. The same program
// as an X client of Weston's XWayland ends the file.
//
// GLOBE_E2E_ARTIFACTS=<folder> keeps the screenshots as PNGs. Where the
// picture must put the globe and the overlay comes from the scenarios'
// View (view.h).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "globe_scenario.h"
#include "globe_session.h"
#include "picture.h"
#include "processes.h"
#include "program_texts.h"
#include "view.h"
#include "weston_server.h"
#include "x_display.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The program's picture, which SDL and XWayland scale to the output in full
// screen, and the start of this suite's screenshots' names.
const View kPicture(640, 480);
constexpr char kShots[] = "wayland-";

// For finding the client area, not a kind of pixel of the picture: of what
// the compositor draws, only the pointer's outline is exactly black.
bool IsBlack(const Rgb& p) {
  return p.r == 0 && p.g == 0 && p.b == 0;
}

// The client area: the rows and columns with at least 100 pure black
// pixels (the pointer's outline, drawn by the compositor, has fewer).
std::optional<Rect> BlackBounds(const Image& image) {
  std::vector<int> rows(image.height), columns(image.width);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (IsBlack(image.At(x, y))) ++rows[y], ++columns[x];
    }
  }
  Rect r{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    if (rows[y] < 100) continue;
    r.top = std::min(r.top, y);
    r.bottom = y + 1;
  }
  for (int x = 0; x < image.width; ++x) {
    if (columns[x] < 100) continue;
    r.left = std::min(r.left, x);
    r.right = x + 1;
  }
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  return r;
}

Image Crop(const Image& image, const Rect& r) {
  Image part;
  part.width = r.Width();
  part.height = r.Height();
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) part.pixels.push_back(image.At(x, y));
  }
  return part;
}

int CountNot(const Image& image, const Rgb& colour) {
  int n = 0;
  for (const Rgb& p : image.pixels) n += !(p == colour);
  return n;
}

// The rows right above the client area in the colour of the row next to
// it: the title bar the decorations draw (its shadow lies beyond).
int TitleBarRows(const Image& output, const Rect& client) {
  const int x = client.left + 8;
  if (client.top < 1) return 0;
  const Rgb bar = output.At(x, client.top - 1);
  if (bar == kWestonBackground) return 0;
  int rows = 0;
  for (int y = client.top - 1; y >= 0 && output.At(x, y) == bar; --y) ++rows;
  return rows;
}

bool Near(const Rect& a, const Rect& b, int pixels) {
  return std::abs(a.left - b.left) <= pixels && std::abs(a.top - b.top) <= pixels &&
         std::abs(a.right - b.right) <= pixels && std::abs(a.bottom - b.bottom) <= pixels;
}

std::string DescribeMode(const std::optional<ScreenMode>& mode) {
  return mode ? std::to_string(mode->width) + "x" + std::to_string(mode->height) : "unknown";
}

class OnWayland : public ::testing::Test {
 protected:
  void Launch(int width, int height) {
    weston_ = std::make_unique<WestonServer>(width, height);
    ASSERT_TRUE(weston_->Ready()) << weston_->Problem();
    mode_before_ = weston_->OutputMode();
    ASSERT_TRUE(mode_before_.has_value()) << "weston-info reports no output mode";
    launched_ = std::chrono::steady_clock::now();
    globe_ = std::make_unique<GlobeSession>(weston_->Outer(), std::vector<std::string>{GLOBE_EXE},
                                            weston_->WaylandEnv());
    ASSERT_TRUE(globe_->Started());
  }

  // Waits for the start-up question: zenity's question box, the program's
  // child, with the question icon, on the output.
  void ExpectQuestion() {
    std::vector<std::string> box;
    std::optional<Image> shot;
    const bool shown = PollUntil(
        10s,
        [&] {
          box = BoxCommand(globe_->Process().Pid());
          shot = weston_->Capture();
          return !box.empty() && shot && CountNot(*shot, kWestonBackground) > 10000;
        },
        10ms);
    ASSERT_TRUE(shown) << "no question box on the output";
    Note("question on the output " +
         std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - launched_).count()) +
         " s after the launch");
    EXPECT_TRUE(HasArgument(box, "--question"));
    EXPECT_TRUE(HasArgument(box, "--title=Start FullScreen?"));
    EXPECT_TRUE(HasArgument(box, "--text=Would You Like To Run In Fullscreen Mode?"));
    EXPECT_TRUE(HasArgument(box, "--icon-name=dialog-question")) << "the question's icon";
    // GTK draws its box a moment after it maps it.
    std::this_thread::sleep_for(300ms);
    if ((shot = weston_->Capture())) KeepShot(*shot, kShots, "question");
  }

  // On a 1024 x 768 output, No to the question: the decorated window.
  void StartWindowed() {
    ASSERT_NO_FATAL_FAILURE(Launch(1024, 768));
    ASSERT_NO_FATAL_FAILURE(ExpectQuestion());
    ASSERT_TRUE(weston_->PressKeys({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(ExpectWindow());
  }

  // Waits for the window's picture: the client area with the globe drawn.
  void ExpectWindow() {
    std::optional<Image> shot;
    std::optional<Rect> client;
    // The same client area on two screenshots in a row: the compositor has
    // placed and decorated the window.
    std::optional<Rect> before;
    const bool drawn = PollUntil(
        10s,
        [&] {
          shot = weston_->Capture();
          const std::optional<Rect> previous = before;
          if (!shot || !(client = before = BlackBounds(*shot))) return false;
          return previous && *previous == *client && client->Width() >= 600 &&
                 FindDisc(Crop(*shot, *client), kOverlayRows).has_value() &&
                 BoxCommand(globe_->Process().Pid()).empty();
        },
        200ms);
    if (!drawn && shot) KeepShot(*shot, kShots, "no-window");
    ASSERT_TRUE(drawn) << "no window with the globe on the output";
    client_ = *client;
    KeepShot(*shot, kShots, "window");
    const int title = TitleBarRows(*shot, client_);
    Note("client area " + Describe(client_) + ", title bar " + std::to_string(title) + " rows above it");
    // SDL cannot tell the size of libdecor's decorations: the client area
    // is the 640 x 480, the title bar comes on top.
    EXPECT_EQ(client_.Width(), 640);
    EXPECT_EQ(client_.Height(), 480);
    EXPECT_GE(title, 16) << "no title bar: the window has no decorations";
  }

  std::optional<Image> ClientPicture() {
    const auto shot = weston_->Capture();
    if (!shot) return std::nullopt;
    return Crop(*shot, client_);
  }

  // Ends with exit code 0 within `patience` and nothing on standard error.
  void ExpectCleanExit(const std::string& after, std::chrono::milliseconds patience = 5s) {
    const auto ended = globe_->Process().WaitFor(patience);
    ASSERT_TRUE(ended.has_value()) << "still running after " << after;
    Note("after " + after + ": " + ended->Describe());
    EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
    EXPECT_EQ(globe_->StandardError(), "") << "a successful run writes nothing to standard error";
    const auto mode = weston_->OutputMode();
    EXPECT_TRUE(mode == mode_before_)
        << "output mode " << DescribeMode(mode) << ", was " << DescribeMode(mode_before_);
  }

  std::unique_ptr<WestonServer> weston_;
  std::unique_ptr<GlobeSession> globe_;  // ends before the compositor
  std::optional<ScreenMode> mode_before_;
  std::chrono::steady_clock::time_point launched_;
  Rect client_;
};

TEST_F(OnWayland, NoGivesADecoratedWindowThatDrawsFollowsTheKeysPausesWithoutTheFocusAndEndsWithEsc) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());

  // The picture: the disc at the centre, the overlay line in the upper left.
  auto first = ClientPicture();
  ASSERT_TRUE(first.has_value());
  const auto disc = FitDisc(*first, kOverlayRows);
  ASSERT_TRUE(disc.has_value());
  const auto text = BoundsOf(*first, PixelKind::kText, Rect{0, 0, first->width, kOverlayRows});
  ASSERT_TRUE(text.has_value()) << "no overlay line";
  Note("disc " + std::to_string(disc->Width()) + " across at (" + std::to_string(disc->centre_x) + ", " +
       std::to_string(disc->centre_y) + "); overlay " + Describe(*text));
  EXPECT_NEAR(disc->centre_x, first->width / 2.0, 3);
  EXPECT_NEAR(disc->centre_y, first->height / 2.0, 3);
  EXPECT_GT(disc->Width(), kPicture.SeaLevelWidth() - 2);
  EXPECT_LT(disc->Width(), kPicture.SeaLevelWidth() + 8);
  EXPECT_NEAR(text->left, kPicture.OverlayOrigin().x, 5);
  EXPECT_GT(text->Width(), 200);

  // Five presses of Left move the globe 5 units to the left: about 30
  // pixels.
  const Span want = kPicture.Silhouette(-5, 0, kPicture.RadiusForWidth(disc->Width()));
  ASSERT_TRUE(weston_->PressKeys(std::vector<std::string>(5, "Left")));
  std::optional<Disc> moved;
  PollUntil(5s, [&] {
    const auto shot = ClientPicture();
    moved = shot ? FitDisc(*shot, kOverlayRows) : std::nullopt;
    return moved && moved->centre_x < want.centre + 5;
  });
  ASSERT_TRUE(moved.has_value());
  Note("after Left x 5: centre x " + std::to_string(moved->centre_x) + ", expected " +
       std::to_string(want.centre));
  EXPECT_NEAR(moved->centre_x, want.centre, 4);

  // Another client takes the focus: the picture stands still. A click on
  // the window gives the focus back and the drawing resumes. The other
  // client opens under the pointer, parked in a corner of the desktop.
  ASSERT_TRUE(weston_->MovePointer(30, 768 - 30));
  Environment otherEnv = weston_->WaylandEnv();
  ChildProcess::Options quiet;
  quiet.quiet = true;
  ChildProcess other = ChildProcess::Start({"weston-flower"}, otherEnv, quiet);
  ASSERT_TRUE(other.Started());
  std::optional<Image> still;
  const bool settled = PollUntil(5s, [&] {
    const auto a = ClientPicture();
    std::this_thread::sleep_for(300ms);
    still = ClientPicture();
    return a && still && *a == *still;
  });
  ASSERT_TRUE(settled) << "the picture kept changing with another client focused";
  if (const auto shot = weston_->Capture()) KeepShot(*shot, kShots, "focus-lost");
  std::this_thread::sleep_for(1s);
  const auto later = ClientPicture();
  ASSERT_TRUE(later.has_value());
  EXPECT_TRUE(*later == *still) << "drawn while another client had the focus";
  ASSERT_TRUE(other.Running()) << "the other client ended early";
  ASSERT_TRUE(weston_->Click(client_.left + 20, client_.bottom - 20));
  const bool resumed = PollUntil(5s, [&] {
    const auto now = ClientPicture();
    return now && *now != *still;
  });
  EXPECT_TRUE(resumed) << "the drawing did not resume when the focus came back";

  ASSERT_TRUE(weston_->PressKeys({"Escape"}));
  ExpectCleanExit("Esc");
}

TEST_F(OnWayland, TheCloseButtonOfTheTitleBarEndsTheProgramWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  const auto shot = weston_->Capture();
  ASSERT_TRUE(shot.has_value());
  const int title = TitleBarRows(*shot, client_);
  // The close button is the title bar's last, at its right end.
  ASSERT_TRUE(weston_->Click(client_.right - 16, client_.top - title / 2));
  ExpectCleanExit("a click on the close button");
}

// The compositor goes away under the program (it crashed, or the session
// ended): the program says so in one line and ends with exit code 1, as
// after a lost X connection, instead of running on with nowhere to draw.
TEST_F(OnWayland, WhenTheCompositorGoesTheProgramEndsWithOneLineAndExitCodeOne) {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  ASSERT_TRUE(weston_->Stop());
  const auto ended = globe_->Process().WaitFor(5s);
  ASSERT_TRUE(ended.has_value()) << "still running 5 s after the compositor went";
  Note("after the compositor went: " + ended->Describe() + "; standard error: " + globe_->StandardError());
  EXPECT_TRUE(ended->exited && ended->code == 1) << ended->Describe();
  EXPECT_EQ(globe_->StandardError(), "globe: the connection to the Wayland compositor was lost\n");
}

// SDL scales the 640 x 480 picture to the whole output (on a 16:9 output
// it stretches it): on this 4:3 output it fills it with its aspect kept,
// the disc round and the overlay at its scaled offset.
TEST_F(OnWayland, YesFillsTheOutputWithTheScaledPictureAndLeavesTheModeAlone) {
  constexpr int kWidth = 1024, kHeight = 768;
  constexpr double kScale = kHeight / 480.0;
  ASSERT_NO_FATAL_FAILURE(Launch(kWidth, kHeight));
  ASSERT_NO_FATAL_FAILURE(ExpectQuestion());
  ASSERT_TRUE(weston_->PressKeys({"Return"}));

  std::optional<Image> shot;
  bool covered = false;
  PollUntil(10s, [&] {
    // The compositor draws its pointer until the pointer moves onto the
    // program's surface, which hides it.
    weston_->MovePointer(kWidth - 20, kHeight - 20);
    shot = weston_->Capture();
    if (!shot || CountNot(*shot, kWestonBackground) != kWidth * kHeight) return false;
    const auto disc = FitDisc(*shot, static_cast<int>(kOverlayRows * kScale));
    if (!disc) return false;
    const Census census = Count(*shot, disc->bounds);
    covered = census.sea > 1000 && census.land > 1000;
    // The question's box fades out over the first frames (slowly where the
    // program runs slowly, as under the sanitizers); its last pixels would
    // widen the disc's bounds. A stretched picture never settles, and the
    // checks below then see it.
    return covered && std::abs(disc->bounds.Height() - disc->bounds.Width()) <= 8;
  });
  ASSERT_TRUE(covered) << "the output is not covered by the picture";
  KeepShot(*shot, kShots, "full-screen");
  const auto during = weston_->OutputMode();
  const auto disc = FitDisc(*shot, static_cast<int>(kOverlayRows * kScale));
  ASSERT_TRUE(disc.has_value());
  const auto text =
      BoundsOf(*shot, PixelKind::kText, Rect{0, 0, kWidth, static_cast<int>(kOverlayRows * kScale)});
  ASSERT_TRUE(text.has_value()) << "no overlay line";
  Note("full screen on " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ": disc " +
       std::to_string(disc->Width()) + " across, bounds " + Describe(disc->bounds) + ", centre (" +
       std::to_string(disc->centre_x) + ", " + std::to_string(disc->centre_y) + "); overlay from x " +
       std::to_string(text->left) + "; output mode " + DescribeMode(during));
  EXPECT_NEAR(disc->centre_x, kWidth / 2.0, 4);
  EXPECT_NEAR(disc->centre_y, kHeight / 2.0, 4);
  EXPECT_GT(disc->Width(), (kPicture.SeaLevelWidth() - 2) * kScale);
  EXPECT_LT(disc->Width(), (kPicture.SeaLevelWidth() + 8) * kScale);
  EXPECT_NEAR(disc->bounds.Height(), disc->bounds.Width(), 8) << "the picture is stretched";
  EXPECT_NEAR(text->left, kPicture.OverlayOrigin().x * kScale, 8);
  EXPECT_TRUE(during == mode_before_) << "the output's mode changed to " << DescribeMode(during);

  ASSERT_TRUE(weston_->PressKeys({"Escape"}));
  ExpectCleanExit("Esc");
}

// Where the program's window is missing: whether the program and its box
// still run (and the program's stacks), the windows XWayland has and which
// has the focus, and Weston's log (its window manager's view).
std::string WhatXWaylandShows(const WestonServer& weston, const XDisplay& display, GlobeSession& globe) {
  std::string text;
  if (globe.Process().Running()) {
    const std::vector<std::string> box = BoxCommand(globe.Process().Pid());
    text += box.empty() ? "the program runs, with no box open\n" : "the program runs, its box still open\n";
    // Where it waits, where gdb is installed.
    text += RunCommand(
                {"gdb", "-batch", "-p", std::to_string(globe.Process().Pid()), "-ex", "thread apply all bt"},
                Environment(), 30s, "", /*withErrors=*/true)
                .output;
  } else {
    text += "the program has ended: " + globe.Process().WaitFor(0ms)->Describe() + "\n";
  }
  for (const XWindow& window : display.Windows()) {
    if (window.title.empty()) continue;
    text += "window " + window.id + " \"" + window.title + "\" " + std::to_string(window.width) + "x" +
            std::to_string(window.height) +
            (display.IsViewable(window.id) ? ", viewable" : ", not viewable") + "\n";
  }
  const std::string focus = RunCommand({"xdotool", "getwindowfocus"}, display.Env(), 5s).output;
  char id[32] = "none";
  if (!focus.empty() && focus[0] >= '0' && focus[0] <= '9')
    std::snprintf(id, sizeof id, "%#lx", std::stoul(focus));
  text += std::string("focus on ") + id + "\n";
  text += "weston's log:\n" + weston.Log();
  return text;
}

// XWayland, which most users get by default: the X11 driver with Weston
// behind it. Full screen is emulated there: the output keeps its mode and
// the 640 x 480 window is scaled to it with its aspect kept, on this 16:9
// output to its height with black bars at the sides. Afterwards everything
// is as before.
TEST(OnXWayland, FullScreenAndBackAsOnXorg) {
  constexpr int kWidth = 1280, kHeight = 720;
  constexpr double kScale = kHeight / 480.0;
  constexpr double kBar = (kWidth - 640 * kScale) / 2;
  const int overlayRows = static_cast<int>(kOverlayRows * kScale);
  WestonServer weston(kWidth, kHeight, /*xwayland=*/true);
  ASSERT_TRUE(weston.Ready()) << weston.Problem();
  const Environment env = weston.XWaylandEnv();
  XDisplay display(env);
  const auto outputBefore = weston.OutputMode();
  GlobeSession globe(display, std::vector<std::string>{GLOBE_EXE}, env);
  ASSERT_TRUE(globe.Started());
  // XWayland starts on the first X client: the program.
  const auto box = display.WaitForWindow(kStartCaption, 20s);
  ASSERT_TRUE(box.has_value()) << "no question on XWayland " << weston.XWaylandDisplay();
  EXPECT_EQ(box->instance, "zenity");
  const auto before = display.Mode();
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(display.PressKeys(box->id, {"Return"}));

  const auto main = globe.WaitForMainWindow(kMainTitle);
  if (!main) {
    if (const auto shot = weston.Capture()) KeepShot(*shot, kShots, "xwayland-no-main-window");
  }
  ASSERT_TRUE(main.has_value()) << "no main window; instead:\n" << WhatXWaylandShows(weston, display, globe);
  std::optional<Image> shot;
  // XWayland shows the switch in steps (a first frame may be a red field
  // round a black one): the picture counts once the disc has about the same
  // bounds on two screenshots in a row (its rim moves a little as the
  // relief grows).
  std::optional<Rect> lastDisc;
  const bool covered = PollUntil(
      10s,
      [&] {
        shot = weston.Capture();
        const std::optional<Rect> previous = lastDisc;
        lastDisc.reset();
        if (!shot || CountNot(*shot, kWestonBackground) != shot->width * shot->height) return false;
        const auto disc = FitDisc(*shot, overlayRows);
        if (!disc) return false;
        lastDisc = disc->bounds;
        return previous && Near(*previous, disc->bounds, 3) &&
               disc->Width() > kPicture.SeaLevelWidth() * kScale - 4 &&
               BoundsOf(*shot, PixelKind::kText, Rect{0, 0, kWidth, overlayRows}).has_value();
      },
      200ms);
  if (!covered && shot) KeepShot(*shot, kShots, "xwayland-not-covered");
  ASSERT_TRUE(covered) << "the output is not covered by the scaled picture";
  KeepShot(*shot, kShots, "xwayland-full-screen");
  const auto disc = FitDisc(*shot, overlayRows);
  ASSERT_TRUE(disc.has_value());
  const auto text = BoundsOf(*shot, PixelKind::kText, Rect{0, 0, kWidth, overlayRows});
  ASSERT_TRUE(text.has_value());
  Note("XWayland full screen on " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ": window " +
       std::to_string(main->width) + "x" + std::to_string(main->height) + ", disc " +
       std::to_string(disc->Width()) + " across, bounds " + Describe(disc->bounds) + ", overlay from x " +
       std::to_string(text->left) + "; output mode " + DescribeMode(weston.OutputMode()));
  EXPECT_NEAR(disc->centre_x, kWidth / 2.0, 4);
  EXPECT_NEAR(disc->centre_y, kHeight / 2.0, 4);
  EXPECT_LT(disc->Width(), (kPicture.SeaLevelWidth() + 8) * kScale);
  EXPECT_NEAR(disc->bounds.Height(), disc->bounds.Width(), 8) << "the picture is stretched";
  EXPECT_NEAR(text->left, kBar + kPicture.OverlayOrigin().x * kScale, 8) << "no bar at the left";
  EXPECT_TRUE(weston.OutputMode() == outputBefore);

  ASSERT_TRUE(display.PressKeys(main->id, {"Escape"}));
  const auto ended = globe.Process().WaitFor(5s);
  ASSERT_TRUE(ended.has_value()) << "still running after Esc";
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->Describe();
  EXPECT_EQ(globe.StandardError(), "");
  const auto after = display.Mode();
  EXPECT_TRUE(after == before) << "X screen " << DescribeMode(after) << " after, " << DescribeMode(before)
                               << " before";
  EXPECT_TRUE(weston.OutputMode() == outputBefore);
  EXPECT_TRUE(display.WaitForNoWindow(kMainTitle));
}

}  // namespace
}  // namespace e2e
