// What the screensaver is asked to do, read from its command line by one of
// two conventions: Windows' (/s, /p HWND, /c) and XScreenSaver's ($XSCREENSAVER_WINDOW,
// -root, -window, -window-id ID, -fps). Pure decisions, tested with tables
// in every build; each build's host (host_*.cpp) picks its system's one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SaverMode {
  Screen,    // its own topmost window over the whole screen, ending on input (Windows /s)
  Window,    // its own ordinary window, for trying it (-window)
  Hosted,    // inside a window another program made (/p, -window-id, -root, $XSCREENSAVER_WINDOW)
  Settings,  // a box saying there is nothing to set, then exit (Windows /c, no argument)
  Refused,   // the command line is not understood: say what is accepted, exit 1
};

struct SaverRequest {
  SaverMode mode = SaverMode::Refused;
  // Hosted: the host window's id (an HWND's value, an X window id); 0 with
  // hostIsRoot for the screen's root window.
  std::uintptr_t hostId = 0;
  bool hostIsRoot = false;
  bool overlay = false;  // the frame-rate line (-fps)
  // Whether the host window going away is a failure (XScreenSaver: the
  // daemon ends its hacks with SIGTERM) or the usual end (a Windows preview).
  bool hostLossIsFailure = false;
};

// Windows' screen saver arguments (the command line after the program's
// name): "/s" runs it; "/p N" or "/p:N" previews it in window N; "/c",
// "/c:N" or nothing shows its settings. Letters in either case, "-" for
// "/"; anything else is refused.
SaverRequest ReadWindowsSaverArguments(const std::vector<std::string>& args);

// XScreenSaver's hack arguments: each option with one dash or two.
// `environmentWindow` is $XSCREENSAVER_WINDOW (null when unset), hex with
// 0x or decimal. -window-id ID names the window; -window asks for a window
// of its own; -root, or no window option, takes $XSCREENSAVER_WINDOW, or
// the root window with -root; with neither, a window of its own, as a hack
// started from a shell. -fps turns the overlay on. Anything else, or a
// window id that is not a number, is refused.
SaverRequest ReadXScreenSaverArguments(const std::vector<std::string>& args, const char* environmentWindow);

// A window id as XScreenSaver writes one: "0x" and hex digits, or decimal
// digits; not 0. False for anything else.
bool ParseWindowId(const std::string& text, std::uintptr_t* id);

// Windows savers end on a mouse move, but not on the jitter of a mouse at
// rest: the pointer has to move more than kMouseMoveThreshold pixels along
// either axis from where the saver first saw it. 4 is Windows' own default
// drag threshold (SM_CXDRAG, SM_CYDRAG): a move the system itself would not
// yet call deliberate.
constexpr int kMouseMoveThreshold = 4;
bool MouseMovedFar(int fromX, int fromY, int toX, int toY);

// The forms each convention accepts, as the refusal names them.
const char* WindowsSaverUsage();
const char* XScreenSaverUsage();
