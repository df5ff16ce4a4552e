#include "close_signals.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "box_process.h"
#include "decisions.h"
#include "display_state.h"
#include "handles.h"
#include "platform/message_box.h"
#include "seams.h"

namespace platform {
namespace {

// Monotonic time of the first close signal in nanoseconds, 0 before it.
std::atomic<std::int64_t> g_firstSignal{0};
std::atomic<int> g_pending{0};
std::atomic<std::int64_t> g_grace{std::int64_t{kCloseGraceSeconds} * 1000000000};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;  // never 0
}

void OnCloseSignal(int signal) {
  const int savedErrno = errno;
  const std::int64_t now = Now();
  std::int64_t first = 0;
  if (g_firstSignal.compare_exchange_strong(first, now)) {
    g_pending.store(1);
  } else if (now - first >= g_grace.load()) {
    // Asked again long after the first request and still here: the program
    // cannot close by itself; end it the way the signal would have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  EndBoxProcess();
  errno = savedErrno;
}

bool AnyWindowOpen() {
  for (auto& [id, window] : objects().windows) {
    if (!window.destroying) return true;
  }
  return false;
}

}  // namespace

void ResetCloseSignals() {
  g_firstSignal.store(0);
  g_pending.store(0);
}

void InstallCloseSignals() {
  ResetCloseSignals();
  const std::int64_t grace = seams::hooks().closeGraceNanoseconds;
  g_grace.store(grace > 0 ? grace : std::int64_t{kCloseGraceSeconds} * 1000000000);
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool CloseSignalReceived() {
  return g_firstSignal.load() != 0;
}

bool CloseSignalPending() {
  return g_pending.load() != 0;
}

void CloseSignalHandled() {
  g_pending.store(0);
}

int DismissedByClose(LPCSTR text, LPCSTR caption, UINT type) {
  const BoxLayout layout = MessageBoxLayout(type);
  if (layout.buttons.size() > 1 && !AnyWindowOpen()) {
    // Nothing of the program exists yet that a normal close could end.
    RestoreDesktopMode();
    StopVideo();
    std::exit(0);
  }
  WriteBoxToStandardError(caption, text, "not waited for: the program is closing");
  for (const BoxButton& button : layout.buttons) {
    if (button.escapeKey) return button.id;
  }
  return layout.buttons.empty() ? IDOK : layout.buttons.front().id;
}

}  // namespace platform
