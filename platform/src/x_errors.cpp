#include "x_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

#include "handles.h"
#include "platform/messages.h"

namespace platform {
namespace {

struct Recorded {
  unsigned long resource;
  unsigned char code, request, minor;
  bool handled;
};

// The last errors, in a ring; Xlib calls the handler on the thread that made
// the request, so the counter is the only thing that needs care.
constexpr unsigned long kKept = 64;
Recorded g_errors[kKept];
std::atomic<unsigned long> g_count{0};
unsigned long g_examined = 0;  // errors CloseWindowsLostToXErrors has looked at

// X windows of ours known to be gone: later errors about them say nothing new.
std::set<unsigned long> g_lostWindows;
int g_reported = 0;
bool g_askAboutWindows = false;
constexpr int kMostReported = 10;

// No X request here, no call into SDL: only remember what happened.
int OnXError(Display*, XErrorEvent* event) {
  const unsigned long n = g_count.load(std::memory_order_relaxed);
  g_errors[n % kKept] =
      Recorded{event->resourceid, event->error_code, event->request_code, event->minor_code, false};
  g_count.store(n + 1, std::memory_order_release);
  return 0;
}

void WriteAll(const char* text, size_t length) {
  while (length > 0) {
    const ssize_t n = write(STDERR_FILENO, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// Xlib has closed the connection; nothing of the display can be reached.
int OnXIoError(Display*) {
  WriteAll(program_invocation_short_name, strlen(program_invocation_short_name));
  static const char kLost[] = ": the connection to the X display was lost\n";
  WriteAll(kLost, sizeof kLost - 1);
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

bool AboutAWindow(const Recorded& e) {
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
std::vector<Recorded> Examine(const std::vector<Ours>& ours) {
  std::vector<Recorded> unexplained;
  const unsigned long count = XErrorCount();
  for (unsigned long i = count > g_examined + kKept ? count - kKept : g_examined; i < count; ++i) {
    Recorded& e = g_errors[i % kKept];
    if (e.handled) continue;
    e.handled = true;
    bool known = g_lostWindows.count(e.resource) != 0;
    for (const Ours& o : ours) {
      if (known || !AboutAWindow(e) || o.xid != e.resource) continue;
      g_lostWindows.insert(o.xid);
      known = true;
      Window* window = FindWindow(o.handle);
      if (window != nullptr && !window->destroying) PostMessageA(o.handle, WM_CLOSE, 0, 0);
    }
    if (!known) unexplained.push_back(e);
  }
  g_examined = count;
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
  return g_count.load(std::memory_order_acquire);
}

bool XErrorsSince(SDL_Window* window, unsigned long mark) {
  Display* display = DisplayOf(window);
  if (display == nullptr) return false;
  XSync(display, False);
  const unsigned long count = XErrorCount();
  for (unsigned long i = count > mark + kKept ? count - kKept : mark; i < count; ++i) {
    g_errors[i % kKept].handled = true;
  }
  return count != mark;
}

void AskWhetherOurWindowsExist() {
  g_askAboutWindows = true;
}

void CloseWindowsLostToXErrors() {
  if (XErrorCount() == g_examined && !g_askAboutWindows) return;
  // Our windows by X window id, looked up only when something went wrong.
  std::vector<Ours> ours;
  for (auto& [id, window] : objects().windows) {
    Ours o{0, window.handle, nullptr};
    if (window.sdl != nullptr && (o.display = DisplayOf(window.sdl, &o.xid)) != nullptr) ours.push_back(o);
  }
  std::vector<Recorded> unexplained = Examine(ours);
  if ((g_askAboutWindows || !unexplained.empty()) && !ours.empty()) {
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
  g_askAboutWindows = false;
  // After a window was lost, stray errors are its wake; before, say them.
  for (const Recorded& e : unexplained) {
    if (!g_lostWindows.empty() || g_reported >= kMostReported) break;
    ++g_reported;
    std::fprintf(stderr, "%s: X error %d (request %d.%d, resource 0x%lx) ignored\n",
                 program_invocation_short_name, e.code, e.request, e.minor, e.resource);
  }
}

void BeforeDestroyingNativeWindow(SDL_Window* window) {
  ::Window xid = 0;
  Display* display = DisplayOf(window, &xid);
  if (display == nullptr || g_lostWindows.count(xid) == 0) return;
  // SDL hides a shown window before destroying it and then waits for the
  // server's UnmapNotify, which never comes for a window that is gone.
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = xid;
  unmapped.xunmap.window = xid;
  XPutBackEvent(display, &unmapped);
}

void ResetXErrors() {
  g_examined = XErrorCount();
  g_lostWindows.clear();
  g_reported = 0;
  g_askAboutWindows = false;
}

}  // namespace platform
