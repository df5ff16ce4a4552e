#include "close_signals.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "box_process.h"
#include "platform/win32/messages.h"
#include "platform_core/queue.h"
#include "platform_core/state.h"
#include "process_wide.h"

namespace platform {
namespace {

// The record's word (process_wide.h), in bits: whether the home runs, whether
// a close is pending, then the monotonic time of the first close signal in
// nanoseconds (0 before it; 2^61 ns is 73 years of uptime).
constexpr std::int64_t kHomeRuns = 1;
constexpr std::int64_t kPending = 2;
constexpr int kTimeShift = 2;

std::int64_t FirstCloseSignal(std::int64_t word) {
  return word >> kTimeShift;
}

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec + 1;  // never 0
}

void OnCloseSignal(int signal) {
  const int savedErrno = errno;
  // A box may be open whether or not the home still runs.
  EndBoxProcess();
  CloseSignalRecord& record = ProcessCloseSignals();
  const std::int64_t now = Now();
  // The first since the home started is the request; otherwise `seen` is
  // what an earlier one left, or a home that does not run.
  std::int64_t seen = kHomeRuns;
  if (!record.word.compare_exchange_strong(seen, kHomeRuns | kPending | (now << kTimeShift)) &&
      (seen & kHomeRuns) != 0) {
    const std::int64_t asked = record.graceNanoseconds.load();
    const std::int64_t grace = asked > 0 ? asked : kCloseGraceSeconds * 1000000000LL;
    if (now - FirstCloseSignal(seen) >= grace) {
      // Asked again long after the first request and still here: the
      // program cannot close by itself; end it the way the signal would have.
      std::signal(signal, SIG_DFL);
      std::raise(signal);
    }
  }
  errno = savedErrno;
}

}  // namespace

void InstallCloseSignals() {
  CloseSignalRecord& record = ProcessCloseSignals();
  record.graceNanoseconds.store(0);
  record.word.store(kHomeRuns);
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  // One handler at a time on a thread: a burst is counted in order.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void StopRecordingCloseSignals() {
  ProcessCloseSignals().word.store(0);
}

void TranslateCloseSignal() {
  std::atomic<std::int64_t>& word = ProcessCloseSignals().word;
  std::int64_t seen = word.load();
  if ((seen & kPending) == 0) return;
  if (!AnyWindowOpen()) return;
  // The handler changes the word only before the first signal, so this
  // takes back exactly the request seen.
  if (!word.compare_exchange_strong(seen, seen & ~kPending)) return;
  PostToEveryWindow(WM_CLOSE);
}

bool CloseSignalReceived() {
  return FirstCloseSignal(ProcessCloseSignals().word.load()) != 0;
}

bool CloseSignalPending() {
  return (ProcessCloseSignals().word.load() & kPending) != 0;
}

}  // namespace platform
