#include "close_signals.h"

#include <time.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "box_process.h"
#include "platform/win32/message_box.h"
#include "platform_core/lifetime.h"
#include "platform_core/queue.h"
#include "platform_core/state.h"
#include "platform_decisions/decisions.h"

namespace platform {
namespace {

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;  // never 0
}

void OnCloseSignal(int signal) {
  const int savedErrno = errno;
  // A box may be open whether or not the home still runs.
  EndBoxProcess();
  State* s = CurrentState();
  if (s != nullptr) {  // otherwise the home has stopped: the program is ending anyway
    const std::int64_t now = Now();
    HomeState& home = s->home;
    const std::int64_t grace =
        home.closeGraceNanoseconds > 0 ? home.closeGraceNanoseconds : kCloseGraceSeconds * 1000000000LL;
    std::int64_t first = 0;
    if (home.firstCloseSignal.compare_exchange_strong(first, now)) {
      home.closeSignalPending.store(1);
    } else if (now - first >= grace) {
      // Asked again long after the first request and still here: the
      // program cannot close by itself; end it the way the signal would have.
      std::signal(signal, SIG_DFL);
      std::raise(signal);
    }
  }
  errno = savedErrno;
}

std::vector<HWND> OpenWindows() {
  std::vector<HWND> open;
  for (auto& [id, window] : state().windows) {
    if (!window.destroying) open.push_back(window.handle);
  }
  return open;
}

}  // namespace

void InstallCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  // One handler at a time: a burst is counted in order.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void TranslateCloseSignal() {
  HomeState& home = state().home;
  if (home.closeSignalPending.load() == 0) return;
  const std::vector<HWND> open = OpenWindows();
  if (open.empty()) return;
  home.closeSignalPending.store(0);
  for (HWND hwnd : open) Post(hwnd, WM_CLOSE, 0, 0);
}

bool CloseSignalReceived() {
  return state().home.firstCloseSignal.load() != 0;
}

int DismissedByClose(LPCSTR text, LPCSTR caption, UINT type) {
  const BoxLayout layout = MessageBoxLayout(type);
  if (layout.buttons.size() > 1 && OpenWindows().empty()) {
    // Nothing of the program exists yet that a normal close could end: the
    // home's one stop, then the exit a normal close would have given.
    Stop();
    std::exit(0);
  }
  WriteBoxToStandardError(caption, text, "not waited for: the program is closing");
  for (const BoxButton& button : layout.buttons) {
    if (button.escapeKey) return button.id;
  }
  return layout.buttons.empty() ? IDOK : layout.buttons.front().id;
}

}  // namespace platform
