// The screensaver as an XScreenSaver hack, for real: under XScreenSaver's
// own daemon, run as an unprivileged user on a private Xvfb, and in a
// window that another program (saver_host_window) made, judged by its
// pixels.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "piped_child.h"
#include "processes.h"
#include "x_display.h"
#include "x_server.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The same number stands as text in the setpriv arguments below. The two must agree, or the daemon
// would run as a user who does not own its home.
constexpr uid_t kNobody = 65534;

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own under /tmp, removed at the end.
struct TempFolder {
  // mkdtemp makes the folder for its owner alone (0700). The wider mode lets `nobody` reach the
  // hack and the home that the daemon test puts inside.
  TempFolder() {
    char name[] = "/tmp/globe-saver-XXXXXX";
    path = mkdtemp(name);
    chmod(path.c_str(), 0755);
  }
  // The tests declare their folder before the process that uses it, so destruction in reverse
  // order removes the folder last.
  ~TempFolder() { fs::remove_all(path); }
  std::string path;
};

// saver_host_window: its window's id first.
class HostWindow : public PipedChild {
 public:
  // The base class starts the child before id_ is initialised, so Line() can already read from it.
  // That takes the id line out of the pipe, and later answers to Ask() are not mixed up with it.
  // The tests check for an empty id before going on.
  HostWindow(const Environment& env, int width, int height)
      : PipedChild({GLOBE_HOST_WINDOW, std::to_string(width), std::to_string(height)}, env), id_(Line()) {}
  const std::string& Id() const { return id_; }

 private:
  std::string id_;
};

// Judges by the number of pixels of each kind and writes the counts to `why` whatever the verdict,
// so a caller can report the last picture seen. `why` must not be null.
bool ShowsTheGlobe(const Image& image, std::string* why) {
  const Rect all{0, 0, image.width, image.height};
  const Census census = Count(image, all);
  std::ostringstream out;
  out << "sea " << census.sea << ", land " << census.land << ", background " << census.background << " of "
      << census.Total();
  *why = out.str();
  // Both kinds must be there, so a plain sea disc is not enough. In a 400 x 300 window 500 pixels
  // are about 0.4 % of the 120000.
  return census.sea > 500 && census.land > 500;
}

// Waits for a picture of the globe in `id` and returns it.
std::optional<Image> WaitForGlobe(const XDisplay& display, const std::string& id, std::string* why) {
  // Holds the latest capture, which a failed attempt replaces with nothing. The caller gets the
  // very picture that passed, not a fresh one.
  std::optional<Image> shot;
  PollUntil(
      20s,
      [&] {
        shot = display.Capture(id);
        return shot && ShowsTheGlobe(*shot, why);
      },
      200ms);
  // The result of the poll is not used: judging the last picture once more tells a success from a
  // timeout.
  if (shot && !ShowsTheGlobe(*shot, why)) return std::nullopt;
  return shot;
}

TEST(SaverInAWindow, DrawsIntoItFollowsItsSizeAndEndsWithZeroOnSigterm) {
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  HostWindow host(server.Env(), 400, 300);
  ASSERT_FALSE(host.Id().empty());
  TempFolder temp;
  ChildProcess::Options options;
  // Standard error goes to a file, which is read once the program has ended.
  options.errors = temp.path + "/errors";
  ChildProcess saver = ChildProcess::Start({GLOBE_SAVER, "-window-id", host.Id()}, server.Env(), options);
  ASSERT_TRUE(saver.Started());

  std::string why;
  const std::optional<Image> small = WaitForGlobe(display, host.Id(), &why);
  ASSERT_TRUE(small) << why;
  KeepScreenshot(*small, "saver_in_window_400x300");
  // The overlay would stand in the top rows; the test with --fps looks for text there.
  EXPECT_EQ(Count(*small, Rect{0, 0, 400, 60}).text, 0) << "an overlay line without --fps";
  const std::optional<Disc> smallDisc = FitDisc(*small, 0);
  ASSERT_TRUE(smallDisc);
  // The middle of 400 x 300 is (200, 150); the fitted centre may be 6 pixels off.
  EXPECT_NEAR(smallDisc->centre_x, 200, 6);
  EXPECT_NEAR(smallDisc->centre_y, 150, 6);

  // A wider, taller window: the globe stays centred and grows with the
  // height, as the projection follows the size. The picture is judged once
  // it shows land as well as sea: a young globe's land may be turned away
  // for a while.
  ASSERT_EQ(host.Ask("size 800 400"), "sized");
  std::optional<Disc> wideDisc;
  std::optional<Image> wide;
  EXPECT_TRUE(PollUntil(
      20s,
      [&] {
        wide = display.Capture(host.Id());
        // A capture may still show the old size just after the resize; returning false keeps the
        // poll going until the new width is there.
        if (!wide || wide->width != 800) return false;
        wideDisc = FitDisc(*wide, 0);
        // The place of the disc is checked first, so `why` holds counts just from pictures in
        // which the globe was already centred.
        return wideDisc && std::abs(wideDisc->centre_x - 400) < 6 && std::abs(wideDisc->centre_y - 200) < 6 &&
               ShowsTheGlobe(*wide, &why);
      },
      200ms))
      << "the globe did not show, sea and land, in the middle of the resized window: " << why;
  // The poll above is an EXPECT and lets the test go on after a timeout, so the two optionals must
  // be checked before they are read.
  ASSERT_TRUE(wide && wideDisc);
  KeepScreenshot(*wide, "saver_in_window_800x400");
  // 400 / 300 is 1.33, so ratios from about 1.25 to 1.41 pass. A globe that followed the width
  // would give 800 / 400 = 2.
  EXPECT_NEAR(wideDisc->radius / smallDisc->radius, 400.0 / 300.0, 0.08);
  EXPECT_TRUE(ShowsTheGlobe(*wide, &why)) << why;

  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(saver.Signal(SIGTERM));
  // Waits longer than the 1 s demanded below: a program that ends after 1.5 s fails that limit,
  // but its exit status is still reported.
  const std::optional<ExitStatus> status = saver.WaitFor(2s);
  ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  // `exited` rules out death by the signal itself: the program has to catch SIGTERM and leave with
  // 0.
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_EQ(ReadFile(options.errors), "");
  // The window is the other program's: left as it was, mapped.
  EXPECT_EQ(host.Ask("mapped"), "mapped yes");
}

TEST(SaverInAWindow, ItsWindowDestroyedUnderItEndsItWithOneLineAndExitCodeOne) {
  XvfbServer server("640x480x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  HostWindow host(server.Env(), 320, 240);
  ASSERT_FALSE(host.Id().empty());
  TempFolder temp;
  ChildProcess::Options options;
  options.errors = temp.path + "/errors";
  ChildProcess saver = ChildProcess::Start({GLOBE_SAVER, "-window-id", host.Id()}, server.Env(), options);
  std::string why;
  // The globe must be on screen before the window goes; otherwise this could test the refusal of a
  // missing window at the start.
  ASSERT_TRUE(WaitForGlobe(display, host.Id(), &why)) << why;

  ASSERT_EQ(host.Ask("destroy"), "destroyed");
  const std::optional<ExitStatus> status = saver.WaitFor(3s);
  ASSERT_TRUE(status) << "still running 3 s after its window went";
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  // The whole text is compared, so a further line, such as an X error report, would fail too.
  EXPECT_EQ(ReadFile(options.errors), "globe: the window it was drawing in is gone\n");
}

// -window, for trying it: a window of its own, the overlay with -fps.
TEST(SaverInItsOwnWindow, DrawsTheGlobeWithTheOverlayAndEndsWithZeroOnSigterm) {
  XvfbServer server("1024x768x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  // Two dashes here, one in the tests with -window-id: the program has to take both spellings.
  ChildProcess saver = ChildProcess::Start({GLOBE_SAVER, "--window", "--fps"}, server.Env());
  const std::optional<XWindow> window = display.WaitForWindow("Globe");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->width, 640);
  EXPECT_EQ(window->height, 480);
  std::string why;
  const std::optional<Image> shot = WaitForGlobe(display, window->id, &why);
  ASSERT_TRUE(shot) << why;
  EXPECT_GT(Count(*shot, Rect{0, 0, 640, 100}).text, 50) << "no overlay line with --fps";
  ASSERT_TRUE(saver.Signal(SIGTERM));
  const std::optional<ExitStatus> status = saver.WaitFor(2s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

TEST(SaverInAWindow, ALostXConnectionEndsItWithOneLineAndExitCodeOne) {
  // With -displayfd the server picks a free display number itself and writes it to descriptor 3.
  // It is started directly because the test needs a handle on the process to kill it.
  StartedXServer server = StartXServer(
      {"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"}, 10s);
  ASSERT_FALSE(server.display.empty());
  Environment env;
  env.Set("DISPLAY", server.display);
  XDisplay display(env);
  TempFolder temp;
  ChildProcess::Options options;
  options.errors = temp.path + "/errors";
  std::string id;
  {
    // The inner block ends the saver and the host window before the errors are read, while the
    // folder with the error file lives on outside it.
    HostWindow host(env, 320, 240);
    id = host.Id();
    ASSERT_FALSE(id.empty());
    ChildProcess saver = ChildProcess::Start({GLOBE_SAVER, "-window-id", id}, env, options);
    std::string why;
    ASSERT_TRUE(WaitForGlobe(display, id, &why)) << why;
    // SIGKILL leaves the server no time to say goodbye: its clients just find their connection
    // closed.
    ASSERT_TRUE(server.server.Signal(SIGKILL));
    const std::optional<ExitStatus> status = saver.WaitFor(5s);
    ASSERT_TRUE(status) << "still running 5 s after its X server went";
    EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  }
  EXPECT_EQ(ReadFile(options.errors), "globe: the connection to the X display was lost\n");
}

TEST(SaverInAWindow, AWindowThatDoesNotExistAndAnUnknownOptionAreRefused) {
  XvfbServer server("640x480x24");
  ASSERT_TRUE(server.Ready());
  TempFolder temp;
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 0x7fffff0 is 134217712, so the first message also shows that the hexadecimal id was read as a
  // number. "nothing" is no number and -delay no known option; both get the usage line.
  const Case cases[] = {
      {{"-window-id", "0x7fffff0"}, "globe: there is no window 134217712 (0x7fffff0) to draw in\n"},
      {{"-window-id", "nothing"}, "globe: usage: globe [-root | -window | -window-id ID] [-fps]\n"},
      {{"-delay", "20000"}, "globe: usage: globe [-root | -window | -window-id ID] [-fps]\n"},
  };
  for (const Case& c : cases) {
    ChildProcess::Options options;
    options.errors = temp.path + "/errors";
    std::vector<std::string> argv{GLOBE_SAVER};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildProcess saver = ChildProcess::Start(argv, server.Env(), options);
    const std::optional<ExitStatus> status = saver.WaitFor(10s);
    ASSERT_TRUE(status) << c.args[0];
    EXPECT_TRUE(status->exited && status->code == 1) << c.args[0] << ": " << status->Describe();
    const std::string errors = ReadFile(options.errors);
    // Compares the beginning alone, so more text may follow. If less was written, substr returns
    // what there is and the comparison fails without throwing.
    EXPECT_EQ(errors.substr(0, c.error.size()), c.error) << errors;
  }
}

// The daemon launches no hack as root: it runs as `nobody`, with a home of
// its own whose settings name only this hack, and the hack lies where that
// user may read and run it.
TEST(SaverUnderXScreenSaver, ActivateShowsTheGrowingGlobeAndDeactivateEndsTheHack) {
  // Changing the user with setpriv and giving files away with chown both need root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the daemon as another user";
  if (access("/usr/bin/xscreensaver", X_OK) != 0) GTEST_SKIP() << "xscreensaver is not installed";
  XvfbServer server("800x600x24");
  ASSERT_TRUE(server.Ready());
  XDisplay display(server.Env());
  TempFolder temp;
  const std::string hack = temp.path + "/globe";
  // `nobody` may have no access to the build folder, so the hack is copied. The copy's unique path
  // also lets ProcessesRunning find this test's hack and no other.
  fs::copy_file(GLOBE_SAVER, hack);
  chmod(hack.c_str(), 0755);
  const std::string home = temp.path + "/home";
  fs::create_directory(home);
  {
    // The block closes the file, and so writes it out, before the daemon can read it.
    std::ofstream settings(home + "/.xscreensaver");
    // `selected: 0` with `mode: one` picks the first and sole entry of the list. The half hour of
    // timeout keeps the daemon from starting the hack before the test asks. The doubled backslash
    // leaves a literal \n in the file, which ends the entry in the list.
    settings << "mode: one\nselected: 0\nlock: False\nsplash: False\ntimeout: 0:30:00\n"
             << "programs: GL: \"Growing Globe\" " << hack << " --root \\n\n";  // the line the docs give
  }
  // Root made the home and the settings; they have to belong to the user the daemon runs as.
  ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown((home + "/.xscreensaver").c_str(), kNobody, kNobody), 0);
  Environment env = server.Env();
  // A window id inherited from the session that runs the tests must not reach the hack.
  env.Set("HOME", home).Unset("XSCREENSAVER_WINDOW");
  // setpriv replaces itself with the command, so the process id stays the same and the SIGTERM at
  // the end reaches the daemon itself. Clearing the groups drops those of root.
  auto asNobody = [](std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return argv;
  };
  ChildProcess::Options quiet;
  quiet.quiet = true;
  ChildProcess daemon = ChildProcess::Start(asNobody({"xscreensaver", "-no-splash"}), env, quiet);
  ASSERT_TRUE(daemon.Started());
  // The daemon answers once it has started.
  ASSERT_TRUE(PollUntil(
      10s,
      [&] {
        return RunCommand(asNobody({"xscreensaver-command", "-version"}), env, 5s).Succeeded();
      },
      200ms));

  ASSERT_TRUE(RunCommand(asNobody({"xscreensaver-command", "-activate"}), env, 10s).Succeeded());
  // A successful command shows that the daemon took the request, not that the hack runs, so the
  // process list is polled.
  ASSERT_TRUE(PollUntil(
      15s, [&] { return !ProcessesRunning(hack).empty(); }, 100ms))
      << "the daemon started no hack";
  std::string why;
  // The whole screen is captured, as the test does not know the id of the window that the daemon
  // gives the hack.
  const std::optional<Image> first = WaitForGlobe(display, "root", &why);
  ASSERT_TRUE(first) << why;
  KeepScreenshot(*first, "saver_under_xscreensaver");
  // The picture changes: the globe turns and grows.
  std::optional<Image> later;
  EXPECT_TRUE(PollUntil(
      5s,
      [&] {
        later = display.Capture("root");
        // One differing pixel is enough.
        return later && *later != *first;
      },
      300ms));
  if (later) {
    EXPECT_TRUE(ShowsTheGlobe(*later, &why)) << why;
  }

  // The clock starts before the command is run, so the time printed below includes the command
  // itself and up to about 20 ms of polling.
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunCommand(asNobody({"xscreensaver-command", "-deactivate"}), env, 10s).Succeeded());
  EXPECT_TRUE(PollUntil(
      2s, [&] { return ProcessesRunning(hack).empty(); }, 20ms))
      << "the hack still runs 2 s after -deactivate";
  std::printf("hack ended %lld ms after -deactivate was asked\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - asked)
                                         .count()));
  // The signal goes to the daemon alone; the last check makes sure that no hack outlives it.
  daemon.Signal(SIGTERM);
  EXPECT_TRUE(daemon.WaitFor(5s));
  EXPECT_TRUE(PollUntil(2s, [&] { return ProcessesRunning(hack).empty(); })) << "a process of ours is left";
}

}  // namespace
}  // namespace e2e
