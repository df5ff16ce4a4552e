// The screensaver's command lines, by Windows' convention and by
// XScreenSaver's, and the mouse move that ends a Windows saver.
#include <gtest/gtest.h>

#include "saver/SaverRequest.h"

namespace {

// One command line and the request it must give; host is 0 in the rows where no window is to be
// hosted.
struct WindowsCase {
  std::vector<std::string> args;
  SaverMode mode;
  std::uintptr_t host;
};

TEST(WindowsSaverArguments, AcceptTheThreeFormsInEitherCaseWithTheNumberAfterASpaceOrAColon) {
  // The rows vary the letter's case, a dash for the slash and the place of the number. An empty
  // list asks for the settings as /c does, and a number given with /c is accepted but dropped:
  // /C:4321 leaves the host at 0.
  const WindowsCase cases[] = {
      {{}, SaverMode::Settings, 0},
      {{"/s"}, SaverMode::Screen, 0},
      {{"/S"}, SaverMode::Screen, 0},
      {{"-s"}, SaverMode::Screen, 0},
      {{"/c"}, SaverMode::Settings, 0},
      {{"/C:4321"}, SaverMode::Settings, 0},
      {{"/c", "4321"}, SaverMode::Settings, 0},
      {{"/p", "1234"}, SaverMode::Hosted, 1234},
      {{"/p:1234"}, SaverMode::Hosted, 1234},
      {{"/P", "1234"}, SaverMode::Hosted, 1234},
      {{"/P:98765"}, SaverMode::Hosted, 98765},
      {{"-p", "7"}, SaverMode::Hosted, 7},
  };
  for (const WindowsCase& c : cases) {
    const SaverRequest request = ReadWindowsSaverArguments(c.args);
    // Brackets keep split and attached forms apart in a failure: [/p][1234] is two arguments,
    // [/p:1234] one.
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(request.mode, c.mode) << shown;
    EXPECT_EQ(request.hostId, c.host) << shown;
    EXPECT_FALSE(request.overlay) << shown;
    EXPECT_FALSE(request.hostLossIsFailure) << shown;  // a preview ends so
  }
}

TEST(WindowsSaverArguments, RefuseEverythingElse) {
  // Near misses of the accepted forms. /p needs one nonzero decimal number, so 0, -5, 12a and 0x10
  // are refused, as is the long run of nines, which no 64-bit value can hold. /s takes nothing
  // after it.
  const std::vector<std::vector<std::string>> refused = {
      {"s"},
      {"/x"},
      {"/"},
      {"/p"},
      {"/p:"},
      {"/p", "abc"},
      {"/p", "0"},
      {"/p:12a"},
      {"/p", "-5"},
      {"/p", "1", "2"},
      {"/s", "1"},
      {"/s:1"},
      {"/ss"},
      {"/pp", "1"},
      {"/c:x"},
      {"/s", "/p"},
      {"--s"},
      {"/p", "0x10"},
      {"/p", "99999999999999999999999"},
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const std::string& a : args) shown += "[" + a + "]";
    EXPECT_EQ(ReadWindowsSaverArguments(args).mode, SaverMode::Refused) << shown;
  }
}

// environment is the id text handed in beside the options, null when there is none. root marks the
// root window as host, and host is then 0.
struct XCase {
  std::vector<std::string> args;
  const char* environment;
  SaverMode mode;
  std::uintptr_t host;
  bool root;
  bool overlay;
};

TEST(XScreenSaverArguments, FindTheWindowInTheEnvironmentOrTheOptions) {
  // An id among the options wins over the environment: 0x400001 is hosted though the environment
  // holds 0x600003. -window ignores the environment, and -root falls back to the root window when
  // that is null or empty. Ids may be hexadecimal or decimal, 6291459 being 0x600003.
  const XCase cases[] = {
      {{"--root"}, "0x600003", SaverMode::Hosted, 0x600003, false, false},
      {{"-root"}, "6291459", SaverMode::Hosted, 6291459, false, false},
      {{}, "0x600003", SaverMode::Hosted, 0x600003, false, false},
      {{"--root", "--fps"}, "0x1a", SaverMode::Hosted, 0x1a, false, true},
      {{"-root"}, nullptr, SaverMode::Hosted, 0, true, false},
      {{"-root"}, "", SaverMode::Hosted, 0, true, false},
      {{"-window-id", "0x400001"}, "0x600003", SaverMode::Hosted, 0x400001, false, false},
      {{"--window-id", "4194305", "-fps"}, nullptr, SaverMode::Hosted, 4194305, false, true},
      {{"-window"}, "0x600003", SaverMode::Window, 0, false, false},
      {{"--window"}, nullptr, SaverMode::Window, 0, false, false},
      {{}, nullptr, SaverMode::Window, 0, false, false},
      {{"-fps"}, nullptr, SaverMode::Window, 0, false, true},
  };
  for (const XCase& c : cases) {
    const SaverRequest request = ReadXScreenSaverArguments(c.args, c.environment);
    std::string shown = c.environment ? std::string("env ") + c.environment : "no env";
    for (const std::string& a : c.args) shown += " [" + a + "]";
    EXPECT_EQ(request.mode, c.mode) << shown;
    EXPECT_EQ(request.hostId, c.host) << shown;
    EXPECT_EQ(request.hostIsRoot, c.root) << shown;
    EXPECT_EQ(request.overlay, c.overlay) << shown;
    EXPECT_TRUE(request.hostLossIsFailure) << shown;  // the daemon ends its hacks with SIGTERM
  }
}

TEST(XScreenSaverArguments, RefuseUnknownOptionsAndIdsThatAreNoNumbers) {
  // A malformed id in the environment is refused even with -root, not passed over in favour of the
  // root window. -window contradicts both -root and -window-id.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"-window-id"}, nullptr},
      {{"-window-id", "xyz"}, nullptr},
      {{"-window-id", "0x"}, nullptr},
      {{"-window-id", "0"}, nullptr},
      {{"-window-id", "0x12g"}, nullptr},
      {{"-root"}, "not-a-window"},
      {{}, "0x0"},
      {{"-delay", "20000"}, nullptr},
      {{"/s"}, nullptr},
      {{"-root", "-window"}, nullptr},
      {{"-window", "-window-id", "0x10"}, nullptr},
      {{"---root"}, nullptr},
  };
  for (const auto& [args, environment] : refused) {
    std::string shown = environment ? std::string("env ") + environment : "no env";
    for (const std::string& a : args) shown += " [" + a + "]";
    EXPECT_EQ(ReadXScreenSaverArguments(args, environment).mode, SaverMode::Refused) << shown;
  }
}

TEST(MouseMove, AJitterOfAFewPixelsIsNoMoveOneBeyondTheThresholdIs) {
  struct Case {
    int dx, dy;
    bool ends;
  };
  // Each axis is held to the threshold of 4 by itself: (-4, -4) ends nothing though it lies over 5
  // pixels away in a straight line, while (-5, 3) ends the saver on x alone.
  const Case cases[] = {
      {0, 0, false}, {1, 0, false}, {0, -1, false},  {1, 1, false}, {-1, 1, false},
      {4, 0, false}, {0, 4, false}, {-4, -4, false}, {5, 0, true},  {0, -5, true},
      {-5, 3, true}, {2, 5, true},  {100, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MouseMovedFar(300, 200, 300 + c.dx, 200 + c.dy), c.ends) << c.dx << ", " << c.dy;
  }
}

}  // namespace
