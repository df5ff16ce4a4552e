#include "x_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/win32/messages.h"
#include "platform_core/queue.h"
#include "platform_core/state.h"
#include "report.h"

namespace platform {
namespace {

constexpr int kMostReported = 10;

// No X request here, no call into SDL: only remember what happened.
int OnXError(Display*, XErrorEvent* event) {
  State* s = CurrentState();
  if (s == nullptr) return 0;  // the home has stopped
  HomeState& home = s->home;
  const unsigned long n = home.xErrorCount.load(std::memory_order_relaxed);
  home.xErrors[n % kXErrorsKept] =
      XErrorRecord{event->resourceid, event->error_code, event->request_code, event->minor_code, false};
  home.xErrorCount.store(n + 1, std::memory_order_release);
  return 0;
}

// Xlib has closed the connection; nothing of the display can be reached.
int OnXIoError(Display*) {
  ReportLine("the connection to the X display was lost");
  _exit(1);
}

Display* DisplayOf(SDL_Window* window, ::Window* xid = nullptr) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  if (xid != nullptr) *xid = info.info.x11.window;
  return info.info.x11.display;
}

bool AboutAWindow(const XErrorRecord& e) {
  // Extension errors (GLX, Present) name the drawable too.
  return e.code == BadWindow || e.code == BadDrawable || e.code >= 128;
}

struct Ours {
  unsigned long xid;
  HWND handle;
  Display* display;
};

// Goes over the errors recorded since the last look: one about a window of
// ours means it is gone, and it is closed as if asked to. The others are
// returned.
std::vector<XErrorRecord> Examine(const std::vector<Ours>& ours) {
  HomeState& s = state().home;
  std::vector<XErrorRecord> unexplained;
  const unsigned long count = XErrorCount();
  const unsigned long from =
      count > s.xErrorsExamined + kXErrorsKept ? count - kXErrorsKept : s.xErrorsExamined;
  for (unsigned long i = from; i < count; ++i) {
    XErrorRecord& e = s.xErrors[i % kXErrorsKept];
    if (e.handled) continue;
    e.handled = true;
    bool known = s.lostXWindows.count(e.resource) != 0;
    for (const Ours& o : ours) {
      if (known || !AboutAWindow(e) || o.xid != e.resource) continue;
      s.lostXWindows.insert(o.xid);
      known = true;
      Window* window = FindWindow(o.handle);
      if (window != nullptr && !window->destroying) Post(o.handle, WM_CLOSE, 0, 0);
    }
    if (!known) unexplained.push_back(e);
  }
  s.xErrorsExamined = count;
  return unexplained;
}

}  // namespace

void InstallXErrorHandlers() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIoError);
}

unsigned long XErrorCount() {
  return state().home.xErrorCount.load(std::memory_order_acquire);
}

bool XErrorsSince(SDL_Window* window, unsigned long mark) {
  Display* display = DisplayOf(window);
  if (display == nullptr) return false;
  XSync(display, False);
  const unsigned long count = XErrorCount();
  for (unsigned long i = count > mark + kXErrorsKept ? count - kXErrorsKept : mark; i < count; ++i) {
    state().home.xErrors[i % kXErrorsKept].handled = true;
  }
  return count != mark;
}

void AskWhetherOurWindowsExist() {
  state().home.askAboutXWindows = true;
}

void CloseWindowsLostToXErrors() {
  HomeState& s = state().home;
  if (XErrorCount() == s.xErrorsExamined && !s.askAboutXWindows) return;
  // Our windows by X window id, looked up only when something went wrong.
  std::vector<Ours> ours;
  for (auto& [id, window] : state().windows) {
    Ours o{0, window.handle, nullptr};
    SDL_Window* sdl = window.native.sdl;
    if (sdl != nullptr && (o.display = DisplayOf(sdl, &o.xid)) != nullptr) ours.push_back(o);
  }
  std::vector<XErrorRecord> unexplained = Examine(ours);
  if ((s.askAboutXWindows || !unexplained.empty()) && !ours.empty()) {
    // An error that names none of our windows (SDL asking about a window
    // that is gone may name garbage), or a lost focus: ask the server
    // whether ours still exist; for one that does not, the question fails
    // with its own id.
    for (const Ours& o : ours) {
      XWindowAttributes attributes;
      XGetWindowAttributes(o.display, o.xid, &attributes);
    }
    Examine(ours);
  }
  s.askAboutXWindows = false;
  // After a window was lost, stray errors are its wake; before, say them.
  for (const XErrorRecord& e : unexplained) {
    if (!s.lostXWindows.empty() || s.xErrorsReported >= kMostReported) break;
    ++s.xErrorsReported;
    char line[96];
    std::snprintf(line, sizeof line, "X error %d (request %d.%d, resource 0x%lx) ignored", e.code, e.request,
                  e.minor, e.resource);
    ReportLine(line);
  }
}

void BeforeDestroyingNativeWindow(SDL_Window* window) {
  ::Window xid = 0;
  Display* display = DisplayOf(window, &xid);
  if (display == nullptr || state().home.lostXWindows.count(xid) == 0) return;
  // SDL hides a shown window before destroying it and then waits for the
  // server's UnmapNotify, which never comes for a window that is gone.
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = xid;
  unmapped.xunmap.window = xid;
  XPutBackEvent(display, &unmapped);
}

}  // namespace platform
