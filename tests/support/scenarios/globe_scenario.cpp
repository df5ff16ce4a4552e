/*
 * Plays a user at one run of the program and judges it from outside, by its windows, pixels,
 * cursor, screen mode and exit status. Small steps are strung together into whole scenarios: a
 * launch, answers to the start-up boxes, a layout check, the scenario's own measurements, then a
 * close. The steps share state: Watch sets the display and the modes that the closing check
 * compares with, and the layout steps set main_, which later key presses and measurements use. A
 * fatal assertion leaves only the function it stands in, so callers wrap void steps in
 * ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "globe_scenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "cursor_probe.h"
#include "picture.h"
#include "view.h"

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void Note(const std::string& text) {
  std::printf("[ measured ] %s\n", text.c_str());
}

// To be called only while a test is running: GoogleTest's current_test_info() is null outside one,
// and its name is read here without a check. The test's name keeps shots of the same step in
// different scenarios apart.
void KeepShot(const Image& image, const std::string& prefix, const std::string& name) {
  KeepScreenshot(image,
                 prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

namespace {

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Notes how long a wait took, so that the deadlines can be judged from logs.
void NoteWait(const std::string& what, Clock::time_point start) {
  Note("waited " + std::to_string(SecondsSince(start)) + " s for " + what);
}

// Written as WIDTHxHEIGHT+X+Y, and the full-screen check compares this exact text. The plus signs
// are fixed, so a window at x = -5 reads "+-5".
std::string Geometry(const XWindow& w) {
  return std::to_string(w.width) + "x" + std::to_string(w.height) + "+" + std::to_string(w.x) + "+" +
         std::to_string(w.y);
}

// Saves the README picture when asked to: GLOBE_E2E_SCREENSHOT names the
// PNG, GLOBE_E2E_SCREENSHOT_SECONDS how long the relief grows first.
void SaveScreenshotIfAsked(GlobeSession& globe) {
  const char* path = std::getenv("GLOBE_E2E_SCREENSHOT");
  // A variable that is set but empty counts as not asked for.
  if (path == nullptr || *path == '\0') return;
  const char* wait = std::getenv("GLOBE_E2E_SCREENSHOT_SECONDS");
  // Twelve seconds apply only when the variable is not set; atoi turns text that is not a number
  // into 0, which saves the picture at once.
  std::this_thread::sleep_for(std::chrono::seconds(wait != nullptr ? std::atoi(wait) : 12));
  const auto shot = globe.Capture();
  ASSERT_TRUE(shot.has_value());
  ASSERT_TRUE(WritePng(*shot, path)) << "cannot write " << path;
  Note(std::string("screenshot saved to ") + path);
}

}  // namespace

// Finds the first line of xrandr's list with a star, which marks the mode in use, and returns its
// first field: "   1024x768   60.00*+" gives "1024x768". Without such a line the result is "",
// which Watch treats as a failure.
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

// ---- Steps.

void Scenario::Watch(const Environment& env, const std::string& name) {
  // Kept beside the display because CursorVisible is asked by display name, not by environment.
  display_name_ = name;
  display_ = std::make_unique<XDisplay>(env);
  // Both readings must be taken before the program can change the mode, since they are the state
  // ExpectModeUnchanged wants back. They come from different tools, and each is later compared
  // with its own kind.
  const auto mode = display_->Mode();
  ASSERT_TRUE(mode.has_value()) << "cannot read the screen mode";
  mode_before_ = *mode;
  randr_before_ = RandrMode(env);
  ASSERT_NE(randr_before_, "") << "cannot read the RandR mode";
}

// A missing box is a non-fatal failure here, because a function that returns a value cannot use
// ASSERT; callers that need the box check the result and stop themselves.
std::optional<XWindow> Scenario::ExpectBox(const std::string& caption, const std::string& /*icon*/) {
  const auto start = Clock::now();
  const auto box = display_->WaitForWindow(caption, waits::kWindow);
  EXPECT_TRUE(box.has_value()) << "no \"" << caption << "\" box";
  if (!box) return box;
  NoteWait("the \"" + caption + "\" box", start);
  // The picture is only a record for people: if the capture fails, the check of the box still
  // stands.
  if (const auto shot = display_->Capture(box->id))
    Keep(*shot, caption == kStartCaption ? "question" : caption);
  return box;
}

// For boxes that only have to be got past: finding the box and pressing the key are left to the
// session, and no screenshot is kept. Scenarios pass waits::kFirstBox for the first box of a run,
// whose wait includes the program's start.
void Scenario::Answer(const std::string& caption, const std::string& key, std::chrono::milliseconds timeout) {
  const auto start = Clock::now();
  ASSERT_TRUE(globe_->Answer(caption, key, timeout)) << "no \"" << caption << "\" box";
  NoteWait("the \"" + caption + "\" box", start);
}

void Scenario::StartWindowed() {
  ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
  const auto start = Clock::now();
  // The first wait has its own limit because it includes the program's start. ExpectBox below then
  // looks for the same box again, under the ordinary window limit, and keeps its picture before
  // the key closes it.
  const auto box = display_->WaitForWindow(kStartCaption, waits::kFirstBox);
  ASSERT_TRUE(box.has_value()) << "no \"" << kStartCaption << "\" box";
  NoteWait("the first box", start);
  ASSERT_TRUE(ExpectBox(kStartCaption, "dialog-question").has_value());
  ASSERT_TRUE(display_->PressKeys(box->id, {build_.no}));
  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
}

// Returns the main window once two looks in a row agree on its position and size and it is
// viewable. If it never settles, the last geometry seen is returned without a failure of its own,
// and the callers' geometry checks judge it. Empty only when no window came at all.
std::optional<XWindow> Scenario::SettledMainWindow() {
  const auto start = Clock::now();
  std::optional<XWindow> last = globe_->WaitForMainWindow(kMainTitle, waits::kWindow);
  if (!last) return last;
  NoteWait("the main window", start);
  // Puts some time between the first sighting and the look it is compared with; two looks in quick
  // succession could agree while the window is still about to move.
  std::this_thread::sleep_for(200ms);
  PollUntil(
      waits::kWindow,
      [&] {
        const std::optional<XWindow> now = display_->WaitForWindow(kMainTitle, 1s);
        const bool same = now && now->x == last->x && now->y == last->y && now->width == last->width &&
                          now->height == last->height && display_->IsViewable(now->id);
        // Updated even when the looks differ, so that the next round compares with the newest
        // geometry and not the first. The id is taken over too: a window replaced by another at
        // the same place is returned under its present id.
        if (now) last = now;
        return same;
      },
      200ms);
  // Counted from the same start as the note above, so this figure includes the wait for the window
  // to appear.
  NoteWait("the main window to settle", start);
  return last;
}

void Scenario::ExpectWindowedLayout() {
  const auto window = SettledMainWindow();
  ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
  // Set before the checks, as later steps send keys to main_.id and derive the expected picture
  // from its size.
  main_ = *window;
  Note("main window " + Geometry(main_));
  ExpectWindowedGeometry(main_);
  ExpectFramed(true);
  // The comparison is with a filled optional, so an empty answer about the cursor fails as well as
  // a hidden one.
  EXPECT_EQ(CursorVisible(display_name_), std::optional<bool>(true)) << "the arrow over the window";
  const auto start = Clock::now();
  // Fatal, unlike the checks above: the pixel measurements that follow mean nothing until a globe
  // has been drawn.
  ASSERT_TRUE(globe_->WaitForGlobe(kOverlayRows, waits::kWindow).has_value()) << "the globe was never drawn";
  NoteWait("the first globe", start);
}

void Scenario::ExpectFullScreenLayout() {
  const auto window = SettledMainWindow();
  ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
  main_ = *window;
  const std::string mode = RandrMode(display_->Env());
  Note("full screen: window " + Geometry(main_) + ", RandR mode " + mode);
  // The display's mode and the window's size are checked separately, because a 640 x 480 window on
  // an unchanged larger screen would satisfy the second check alone.
  EXPECT_EQ(mode, "640x480") << "the display is at 640 x 480";
  EXPECT_EQ(Geometry(main_), "640x480+0+0") << "a window covering the screen from its origin";
  ExpectFramed(false);
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value()) << "the mode was accepted: no fallback";
  // Wine hides the cursor once it has taken in the new window: wait for it.
  const auto start = Clock::now();
  // The poll's own result is dropped: the check below reads the cursor once more, so a timeout is
  // reported there with the value found.
  PollUntil(waits::kFocus, [&] { return CursorVisible(display_name_) == std::optional<bool>(false); });
  NoteWait("the cursor to hide", start);
  EXPECT_EQ(CursorVisible(display_name_), std::optional<bool>(false)) << "the cursor is hidden";
  ASSERT_TRUE(globe_->WaitForGlobe(kOverlayRows, waits::kWindow).has_value()) << "the globe was never drawn";
}

// Needs main_ from one of the layout steps. PressKeys gives that window the focus first, so the
// key arrives even if another window had it.
void Scenario::CloseWithEscape() {
  ASSERT_TRUE(display_->PressKeys(main_.id, {"Escape"}));
  ExpectExitZero("Esc");
}

// Waits for the end of a program that has already been told to close; `how` only words the
// messages.
void Scenario::ExpectExitZero(const std::string& how) {
  const auto start = Clock::now();
  const auto status = globe_->Process().WaitFor(waits::kExit);
  ASSERT_TRUE(status.has_value()) << "still running " << SecondsSince(start) << " s after " << how;
  Note("exit after " + how + ": " + status->Describe() + " after " + std::to_string(SecondsSince(start)) +
       " s");
  // Both halves are needed: a program ended by a signal has not exited, whatever its code field
  // holds.
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_EQ(globe_->StandardError(), "") << "a successful run writes nothing to standard error";
  // This wait counts unmapped windows too, so hiding the main window is not enough; it has to be
  // gone.
  EXPECT_TRUE(display_->WaitForNoWindow(kMainTitle));
}

// Meant for after the program's end, with Watch having run before its start. The depth is part of
// the first comparison, so a return to the right size at another depth fails.
void Scenario::ExpectModeUnchanged() {
  const auto mode = display_->Mode();
  ASSERT_TRUE(mode.has_value());
  const std::string randr = RandrMode(display_->Env());
  Note("screen mode after exit " + std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
       std::to_string(mode->depth) + ", RandR " + randr);
  EXPECT_TRUE(*mode == mode_before_) << mode->width << "x" << mode->height << "x" << mode->depth;
  EXPECT_EQ(randr, randr_before_) << "the desktop's mode is back";
}

// Returns the very picture that met the condition, not a later one. When time runs out it returns
// the last capture instead, possibly empty or without enough of either kind, so callers check the
// picture and count sea and land again.
std::optional<Image> Scenario::WaitForSeaAndLand() {
  std::optional<Image> shot;
  const auto start = Clock::now();
  const bool both = PollUntil(waits::kSeaAndLand, [&] {
    shot = globe_->Capture();
    const auto disc = shot ? FindDisc(*shot, kOverlayRows) : std::nullopt;
    // No disc yet, or a failed capture, is a reason to look again and not a failure.
    if (!disc) return false;
    const Census census = Count(*shot, *disc);
    return census.sea > 1000 && census.land > 1000;
  });
  if (both) NoteWait("sea and land", start);
  return shot;
}

// Reports a failed capture without stopping, so callers assert on the result before they read
// pixels from it.
std::optional<Image> Scenario::Shot() {
  auto shot = globe_->Capture();
  EXPECT_TRUE(shot.has_value()) << "cannot capture the main window";
  return shot;
}

void Scenario::Keep(const Image& image, const std::string& name) {
  KeepShot(image, build_.shots, name);
}

void Scenario::TearDown() {
  // The program and the other application end first, before a suite's
  // servers, window manager and Wine prefix.
  globe_.reset();
  // Moved into a local, the other application ends when this function returns instead of living on
  // until the fixture is destroyed. Its place after the reset keeps the program the first to go.
  ChildProcess other = std::move(other_app_);
}

// ---- The scenarios.

void Scenario::WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys() {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  ASSERT_NO_FATAL_FAILURE(SaveScreenshotIfAsked(*globe_));
  const View view(main_.width, main_.height);

  // The picture: a disc of sea and land at the centre, black around it, the
  // overlay line in the upper-left.
  auto first = Shot();
  ASSERT_TRUE(first.has_value());
  Keep(*first, "first");
  const auto disc = FitDisc(*first, kOverlayRows);
  ASSERT_TRUE(disc.has_value());
  Note("first disc " + Describe(*disc) + "; sea level " + std::to_string(view.SeaLevelWidth()) + " px");
  // The band is wider above than below: relief can push the outline beyond sea level by some
  // pixels, while a disc clearly narrower than sea level would be wrong.
  EXPECT_GT(disc->Width(), view.SeaLevelWidth() - 2);
  EXPECT_LT(disc->Width(), view.SeaLevelWidth() + 8);
  EXPECT_NEAR(disc->bounds.Height(), disc->bounds.Width(), 6);
  EXPECT_NEAR(disc->centre_x, main_.width / 2.0, 3);
  EXPECT_NEAR(disc->centre_y, main_.height / 2.0, 3);

  // The white overlay line at the raster position, its words apart.
  const Rect overlay{0, 0, first->width, kOverlayRows};
  const Census top = Count(*first, overlay);
  const auto text = BoundsOf(*first, PixelKind::kText, overlay);
  ASSERT_TRUE(text.has_value()) << "no overlay text";
  const Point origin = view.OverlayOrigin();
  const int gaps = WordGaps(*first, overlay, 5);
  Note("overlay: " + std::to_string(top.text) + " white pixels, bounds x " + std::to_string(text->left) +
       ".." + std::to_string(text->right) + ", y " + std::to_string(text->top) + ".." +
       std::to_string(text->bottom) + "; raster position (" + std::to_string(origin.x) + ", " +
       std::to_string(origin.y) + "); word gaps " + std::to_string(gaps));
  EXPECT_GT(top.text, 300);
  // The disc searches are told to leave out these rows, which is sound only if the globe does not
  // reach into them.
  EXPECT_EQ(top.sea + top.land, 0);
  EXPECT_NEAR(text->left, origin.x, 5) << "the line starts at the raster position";
  EXPECT_NEAR(text->bottom, origin.y, 6) << "its baseline lies at the raster position";
  EXPECT_GT(text->top, 30);
  EXPECT_GT(text->Width(), 200) << "the line spells out frame rate and step";
  // Six words on the line leave five gaps between them.
  EXPECT_EQ(gaps, 5) << "Frames | per | Second: | N | Krok: | N";
  EXPECT_EQ(Count(*first, Rect{first->width / 2, 0, first->width, 30}).text, 0);

  // The relief grows and the globe spins from frame to frame.
  std::this_thread::sleep_for(1s);
  const auto later = Shot();
  ASSERT_TRUE(later.has_value());
  Keep(*later, "later");
  int changed = 0;
  // Both pictures are indexed by the later one's length, so they must be the same size. Each
  // differing pixel adds one.
  for (size_t i = 0; i < later->pixels.size(); ++i) changed += !(later->pixels[i] == first->pixels[i]);
  Note("pixels changed in one second: " + std::to_string(changed));
  EXPECT_GT(changed, 1000);

  // Sea and land, and nothing but black around them.
  const auto both = WaitForSeaAndLand();
  // Shows only that there is a picture; a wait that timed out is caught by the two counts further
  // down.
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
  // The difference of the totals is the number of pixels outside the disc's square, and the
  // difference of the backgrounds is how many of those are black. With 600000 pixels in all and
  // 90000 in the square, 510000 lie outside, and all 510000 must be black. This needs the square
  // to lie wholly below the overlay rows.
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
  // Taken from the disc as it is now, not from sea level: the relief has grown since the first
  // picture, and a sea-level radius would make every expected width too small.
  const double radius = view.RadiusForWidth(start->Width());
  Note("start " + Describe(*start) + ": a sphere of radius " + std::to_string(radius));
  struct Step {
    std::vector<std::string> keys;
    double offset_x, offset_z;  // the view offsets after the keys
  };
  // The offsets are running totals, so the order matters: ten presses right from -5 give 5. The
  // third step returns to the middle, so that the last two change only the distance, and its disc
  // is the width they are compared with.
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
    const Span want = view.Silhouette(step.offset_x, step.offset_z, radius);
    ASSERT_TRUE(display_->PressKeys(main_.id, step.keys));
    // Every key has reached the program when xdotool returns; the frame under
    // way may have missed some, the one after has them all.
    const auto pressed = Clock::now();
    ASSERT_TRUE(globe_->WaitForFrames(2, waits::kFrames)) << "no new frames after the keys";
    NoteWait("two frames", pressed);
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
    EXPECT_NEAR(disc->centre_y, main_.height / 2.0, 3) << "no key moves the globe up or down";
    discs.push_back(*disc);
  }
  // Relies on the order of the steps: the first two discs lie ten presses apart, so centres 60 px
  // apart give 6 px a press. All five discs exist here, since a failed assertion in the loop
  // leaves the scenario.
  Note("per Left/Right press: " + std::to_string((discs[1].centre_x - discs[0].centre_x) / 10) +
       " px; width 100 -> 110 -> 90 units away: " + std::to_string(discs[2].Width()) + " -> " +
       std::to_string(discs[3].Width()) + " -> " + std::to_string(discs[4].Width()));
  // These two compare measured discs with each other, so the direction of the keys is tested
  // without relying on View's calculation.
  EXPECT_LT(discs[3].Width(), discs[2].Width()) << "Up moves the globe away";
  EXPECT_GT(discs[4].Width(), discs[2].Width()) << "Down brings it nearer";

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
}

void Scenario::FullScreenCoversTheScreenAndRestoresTheMode() {
  ASSERT_NO_FATAL_FAILURE(LaunchForFullScreen());
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, build_.yes, waits::kFirstBox));
  ASSERT_NO_FATAL_FAILURE(ExpectFullScreenLayout());

  const auto shot = WaitForSeaAndLand();
  ASSERT_TRUE(shot.has_value());
  Keep(*shot, "screen");
  const auto disc = FitDisc(*shot, kOverlayRows);
  ASSERT_TRUE(disc.has_value());
  const Census inside = Count(*shot, disc->bounds);
  Note("full-screen disc " + Describe(*disc) + "; sea " + std::to_string(inside.sea) + ", land " +
       std::to_string(inside.land));
  // The size is written out instead of taken from main_, because the geometry check in the layout
  // step is not fatal: a window of another size then fails against these figures too.
  const View view(640, 480);
  EXPECT_NEAR(disc->centre_x, 320, 3);
  EXPECT_NEAR(disc->centre_y, 240, 3);
  EXPECT_GT(disc->Width(), view.SeaLevelWidth() - 2);
  EXPECT_LT(disc->Width(), view.SeaLevelWidth() + 8);
  EXPECT_GT(inside.sea, 1000);
  EXPECT_GT(inside.land, 1000);
  EXPECT_GT(Count(*shot, Rect{0, 0, shot->width, kOverlayRows}).text, 300) << "the overlay line";

  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
  // CloseWithEscape has waited for the exit by now, so this is the cursor as the program left it.
  EXPECT_EQ(CursorVisible(display_name_), std::optional<bool>(true)) << "the cursor is back";
}

void Scenario::RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout() {
  ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, build_.yes, waits::kFirstBox));
  const auto fallback = ExpectBox(kFallbackCaption, "dialog-warning");
  ASSERT_TRUE(fallback.has_value()) << "no \"" << kFallbackCaption << "\" question";
  // The list includes unmapped windows, so even a main window created but not yet shown counts as
  // too early.
  for (const XWindow& window : display_->Windows()) EXPECT_NE(window.title, kMainTitle) << "window too early";
  ASSERT_TRUE(display_->PressKeys(fallback->id, {build_.yes}));

  ASSERT_NO_FATAL_FAILURE(ExpectWindowedLayout());
  // The main window has to come up alone: an answered box still on view fails here, as does an
  // error box.
  for (const char* caption : {kStartCaption, kFallbackCaption, kErrorCaption}) {
    EXPECT_FALSE(display_->FindWindow(caption).has_value()) << "a further box \"" << caption << "\"";
  }
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
}

void Scenario::RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow() {
  ASSERT_NO_FATAL_FAILURE(Launch("1024x768x24"));
  ASSERT_NO_FATAL_FAILURE(Answer(kStartCaption, build_.yes, waits::kFirstBox));
  ASSERT_NO_FATAL_FAILURE(Answer(kFallbackCaption, build_.no));

  // Watch for the main window all the way to the program's end.
  bool main_seen = false;
  // Called in every round of both polls below. One sighting sticks, so a main window that came and
  // went between the boxes still fails the scenario at its end.
  auto watch = [&] {
    for (const XWindow& window : display_->Windows()) main_seen |= window.title == kMainTitle;
  };
  std::optional<XWindow> error;
  auto start = Clock::now();
  PollUntil(waits::kWindow, [&] {
    watch();
    // The assignment keeps the box found, whose id the key press below needs.
    return (error = display_->FindWindow(kErrorCaption)).has_value();
  });
  ASSERT_TRUE(error.has_value()) << "no \"" << kErrorCaption << "\" box";
  NoteWait("the \"" + std::string(kErrorCaption) + "\" box", start);
  // The box is already there, so this returns quickly; it is called for the screenshot, which the
  // poll above does not take.
  ASSERT_TRUE(ExpectBox(kErrorCaption, "dialog-error").has_value());
  EXPECT_FALSE(display_->FindWindow(kFallbackCaption).has_value());
  ASSERT_TRUE(display_->PressKeys(error->id, {"Return"}));

  std::optional<ExitStatus> status;
  start = Clock::now();
  PollUntil(waits::kExit, [&] {
    watch();
    // A zero wait only asks whether the program has ended. A longer one would block here and leave
    // the windows unwatched meanwhile.
    return (status = globe_->Process().WaitFor(0ms)).has_value();
  });
  ASSERT_TRUE(status.has_value()) << "still running after \"Program Will Now Close.\"";
  Note("after the ERROR box: " + status->Describe() + " after " + std::to_string(SecondsSince(start)) + " s");
  EXPECT_TRUE(status->exited) << status->Describe();
  // Has meaning only together with the check above: the code is an exit code only if the program
  // exited by itself.
  EXPECT_NE(status->code, 0) << "a failed start-up is not a normal close";
  EXPECT_FALSE(main_seen) << "the main window appeared";
  EXPECT_TRUE(display_->WaitForNoWindow(kErrorCaption));
  ExpectModeUnchanged();
}

void Scenario::LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack() {
  ASSERT_NO_FATAL_FAILURE(StartWindowed());
  // Proves that the picture was moving beforehand; otherwise a program that had never drawn more
  // than once would pass the standstill check.
  ASSERT_TRUE(globe_->WaitForFrames(2, waits::kFrames)) << "not drawing before the focus went";
  // Held in a member, not a local, so that it outlives an early return from an assertion and is
  // ended by TearDown after the program.
  other_app_ = ChildProcess::Start({"xmessage", "-geometry", "+0+0", "Another application"}, display_->Env());
  ASSERT_TRUE(other_app_.Started()) << "cannot start xmessage";
  const auto other = display_->WaitForWindow("xmessage", waits::kWindow);
  ASSERT_TRUE(other.has_value()) << "no xmessage window";
  ASSERT_TRUE(Activate(other->id));

  // A frame under way when the focus went may still land; then nothing moves.
  std::optional<Image> still;
  auto start = Clock::now();
  const bool settled = PollUntil(waits::kFocus, [&] {
    auto a = globe_->Capture();
    std::this_thread::sleep_for(300ms);
    still = globe_->Capture();
    return a && still && *a == *still;
  });
  // Fatal because `still` is read below and may be empty if the captures failed.
  ASSERT_TRUE(settled) << "the picture kept changing after the focus went to xmessage";
  NoteWait("the picture to stand still", start);
  // A second, longer look: drawing slower than one frame in 300 ms could pass the comparison above
  // but would show within this second.
  std::this_thread::sleep_for(1s);
  const auto second = Shot();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(*second == *still) << "drawn while another application had the focus";
  // Stillness has to come from a program that has paused, not from one that has ended.
  ASSERT_TRUE(globe_->Process().Running());

  ASSERT_TRUE(Activate(main_.id));
  std::optional<Image> moved;
  start = Clock::now();
  const bool resumed = PollUntil(waits::kFocus, [&] {
    moved = globe_->Capture();
    // Compared with the last still picture, so a single new frame is enough to count as drawing
    // again.
    return moved && *moved != *second;
  });
  NoteWait("the drawing to resume after the focus came back", start);
  EXPECT_TRUE(resumed) << "the picture stayed still after the focus came back";
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  ExpectModeUnchanged();
}

}  // namespace e2e
