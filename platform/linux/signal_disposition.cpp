/*
 * Flattens a struct sigaction into a plain record and rebuilds it, so that what IgnoreSignal
 * replaced can be put back by RestoreSignal, flags and mask included.
 */
#include "signal_disposition.h"

#include <csignal>

namespace platform {
namespace {

// Linux's signals are 1..64, one bit each of SignalDisposition::blocked.
constexpr int kLastSignal = 64;
static_assert(NSIG - 1 <= kLastSignal);

}  // namespace

SignalDisposition IgnoreSignal(int signal) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  sigaction(signal, &ignore, &before);
  SignalDisposition saved;
  // The two handler members may share storage, so SA_SIGINFO tells which one is set; RestoreSignal
  // makes the same choice from the saved flags.
  saved.handler = (before.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void (*)()>(before.sa_sigaction)
                                                      : reinterpret_cast<void (*)()>(before.sa_handler);
  saved.flags = before.sa_flags;
  for (int n = 1; n <= kLastSignal; ++n) {
    // Signal n takes bit n - 1: SIGTERM, 15, sets bit 14, and 64 still fits as bit 63.
    if (sigismember(&before.sa_mask, n) == 1) saved.blocked |= std::uint64_t{1} << (n - 1);
  }
  return saved;
}

void RestoreSignal(int signal, const SignalDisposition& saved) {
  struct sigaction action {};
  if ((saved.flags & SA_SIGINFO) != 0) {
    action.sa_sigaction = reinterpret_cast<void (*)(int, siginfo_t*, void*)>(saved.handler);
  } else {
    action.sa_handler = reinterpret_cast<void (*)(int)>(saved.handler);
  }
  action.sa_flags = saved.flags;
  sigemptyset(&action.sa_mask);
  for (int n = 1; n <= kLastSignal; ++n) {
    if ((saved.blocked >> (n - 1) & 1) != 0) sigaddset(&action.sa_mask, n);
  }
  sigaction(signal, &action, nullptr);
}

}  // namespace platform
