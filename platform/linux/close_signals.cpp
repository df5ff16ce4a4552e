#include "close_signals.h"

#include <csignal>
#include <vector>

#include "message_queue.h"
#include "state.h"

namespace platform {
namespace {

void OnCloseSignal(int signal) {
  State* s = CurrentState();
  if (s == nullptr) return;  // the home has stopped: the program is ending anyway
  if (s->closeSignal != 0) {
    // Asked twice: the program did not get round to closing; stop it now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  s->closeSignal = signal;
}

}  // namespace

void InstallCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void TranslateCloseSignal() {
  State& s = state();
  if (s.closeSignal == 0) return;
  std::vector<HWND> open;
  for (auto& [id, window] : s.windows) {
    if (!window.destroying) open.push_back(window.handle);
  }
  if (open.empty()) return;
  s.closeSignal = 0;
  for (HWND hwnd : open) Post(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace platform
