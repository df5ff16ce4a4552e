// A signal's disposition kept as the home's SignalDisposition
// (home_state.h), so that the state's header needs no POSIX header.
#pragma once

#include "home_state.h"

namespace platform {

// Ignores `signal` and returns what it did before.
SignalDisposition IgnoreSignal(int signal);

// Gives `signal` the disposition `saved`. Async-signal-safe: a forked child
// calls it before it goes on.
void RestoreSignal(int signal, const SignalDisposition& saved);

}  // namespace platform
