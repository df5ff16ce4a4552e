// The end-to-end scenarios, each written once for every build of the
// program that runs on an X display: the Linux build natively (tests/e2e)
// and the Windows build under Wine (tests/e2e_windows). A suite derives its
// fixture from Scenario and states only what differs: how the program and
// the desktop around it are started, the keys its boxes take, what it checks
// of a box, and how the window manager frames the main window. Its cases
// call the scenarios by name.
//
// GLOBE_E2E_ARTIFACTS=<folder> keeps some of the screenshots as PNGs;
// GLOBE_E2E_SCREENSHOT=<file.png> makes the windowed run save the README
// picture first (tools/screenshot.sh).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "child_process.h"
#include "globe_session.h"
#include "image.h"
#include "program_texts.h"
#include "x_display.h"

namespace e2e {

// How long a scenario waits for what a user would wait for: one table for
// both builds. Over 10 runs of each scenario, both suites at ctest -j4 on
// 15 cores beside other engineers' work (load average 7 to 24), the slowest
// wait of each kind was about a tenth of the figure here or less; where
// the two builds differ, the slower one is named.
namespace waits {
using namespace std::chrono_literals;
// The first question: 0.5 s native, 1.8 s for Wine's first start in a
// fresh prefix.
inline constexpr std::chrono::milliseconds kFirstBox = 20s;
// A further box, the main window (settled: 1.3 s under Wine), the first
// globe: 1.3 s at most.
inline constexpr std::chrono::milliseconds kWindow = 10s;
// The globe showing sea and land: 1.1 s measured, but now and then one side
// stays all land or all sea for a few dozen frames, more under Wine's
// slower frames.
inline constexpr std::chrono::milliseconds kSeaAndLand = 20s;
// Two new frames after keys (0.5 s); the end after Esc, a close or a
// signal (0.7 s, Wine's; the native build's 0.25 s).
inline constexpr std::chrono::milliseconds kFrames = 5s;
inline constexpr std::chrono::milliseconds kExit = 5s;
// The picture standing still once the focus went (1.0 s, the native
// build's, whose frame under way may still land), drawing again once it is
// back (0.3 s); the cursor hidden in full screen.
inline constexpr std::chrono::milliseconds kFocus = 5s;
}  // namespace waits

// The program's first frames are drawn below this row; above it the
// overlay line.
inline constexpr int kOverlayRows = 80;

// Prints a figure the test measured, for the log.
void Note(const std::string& text);

// Keeps a screenshot for a person to look at (GLOBE_E2E_ARTIFACTS), named
// `prefix`, the running test's name and `name`.
void KeepShot(const Image& image, const std::string& prefix, const std::string& name);

// The current mode of the display's first output, as RandR reports it
// ("640x480"); "" when it cannot be read.
std::string RandrMode(const Environment& env);

class Scenario : public ::testing::Test {
 protected:
  // What a suite's build answers a Yes/No box with, and the start of its
  // screenshots' names.
  struct Build {
    std::string yes, no;
    std::string shots;
  };
  explicit Scenario(Build build) : build_(std::move(build)) {}

  // ---- What each suite states.

  // A server of `screen` with the suite's desktop, and the program on it at
  // its first question: the suite starts the server, calls Watch, then
  // starts the program into globe_.
  virtual void Launch(const std::string& screen) = 0;
  // A server on which a full-screen run sets 640 x 480, and the program.
  virtual void LaunchForFullScreen() = 0;
  // The box titled `caption` (its icon `icon`: dialog-question, -warning or
  // -error) once it is up, and what the suite can check of it.
  virtual std::optional<XWindow> ExpectBox(const std::string& caption, const std::string& icon);
  // The windowed run's main window `client` (its X window) has an outer
  // rectangle of 640 x 480 centred on the 1024 x 768 screen, and a frame.
  virtual void ExpectWindowedGeometry(const XWindow& client) = 0;
  // The main window is framed (a windowed run) or not (full screen).
  virtual void ExpectFramed(bool framed) = 0;
  // Gives the window the focus, as a click on it would.
  virtual bool Activate(const std::string& id) = 0;

  // ---- The scenarios.

  void WindowedRunIsCentredDrawsAGrowingGlobeAndFollowsTheKeys();
  // On a server LaunchForFullScreen gives.
  void FullScreenCoversTheScreenAndRestoresTheMode();
  void RefusedFullScreenOffersWindowedModeAndYesGivesTheWindowedLayout();
  void RefusedFullScreenAndNoToWindowedModeEndsWithoutAMainWindow();
  void LosingTheFocusToAnotherApplicationStopsTheDrawingUntilItComesBack();

  // ---- Their steps, for the suites' own cases too.

  // The display of `env` (named `name`) is up: notes its mode, to compare
  // with at the end.
  void Watch(const Environment& env, const std::string& name);
  // Presses `key` in the box titled `caption` once it is up.
  void Answer(const std::string& caption, const std::string& key,
              std::chrono::milliseconds timeout = waits::kWindow);
  // The program answered No at the start: the windowed layout.
  void StartWindowed();
  // The windowed layout: the frame, the outer rectangle, the arrow cursor
  // and the globe drawn.
  void ExpectWindowedLayout();
  // The full-screen layout: a 640 x 480 window without a frame at the
  // origin, no fallback box, the cursor hidden.
  void ExpectFullScreenLayout();
  // The main window, once it has settled: with a window manager it is
  // mapped, framed and placed in steps, and in between it can stand at the
  // origin. It counts once it is viewable and two reads 200 ms apart agree.
  std::optional<XWindow> SettledMainWindow();
  // Esc ends the program with exit code 0.
  void CloseWithEscape();
  // The program ends by itself after `how`, with exit code 0, nothing on
  // standard error, and its window gone.
  void ExpectExitZero(const std::string& how);
  // The screen's mode is the one Watch saw.
  void ExpectModeUnchanged();
  // Polls screenshots until the near side shows both sea and land, as it
  // does a little while into the run. The last shot taken.
  std::optional<Image> WaitForSeaAndLand();
  std::optional<Image> Shot();
  // Keeps a screenshot for a person to look at (GLOBE_E2E_ARTIFACTS).
  void Keep(const Image& image, const std::string& name);

  void TearDown() override;

  std::unique_ptr<XDisplay> display_;
  std::string display_name_;  // ":12"
  std::unique_ptr<GlobeSession> globe_;
  ChildProcess other_app_;
  XWindow main_;

 private:
  Build build_;
  ScreenMode mode_before_;
  std::string randr_before_;
};

}  // namespace e2e
