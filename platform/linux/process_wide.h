// The home's only state outside the State (platform_core/state.h), and why it
// cannot live there:
//   - a forked child runs on a copy of the parent's memory, so what it must
//     tell the parent (the pid of the process showing a box, for the close
//     signal handler to end it) goes through a page shared with it, mapped
//     once for the process;
//   - a pthread_atfork hook cannot be taken back, so the home has exactly one
//     (below), registered once for the process, not once per State;
//   - the close signal handler runs on whichever thread a signal lands on, at
//     any moment, also while Stop() frees a State or Start() makes one, so
//     what it reads and writes is kept here, never freed, in lock-free
//     atomics, and it reaches nothing of the State.
// Everything else the one hook needs it reads from the State the child was
// forked with.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>

namespace platform {

// The process showing a box (box_process.h): written by a forked child and
// by the program, read by the close signal handler.
struct BoxProcessSlot {
  std::atomic<int> showing;       // SDL is showing a box now
  std::atomic<int> endRequested;  // a close signal asked for it to end
  std::atomic<pid_t> child;       // the process forked to show it, 0 before
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

// The close signals of the home's lifetime (close_signals.h). `word` holds
// all the handler sees and changes, so that it changes by one
// compare-and-swap and no reader ever finds half of an update: whether the
// home runs, whether a close is still to become WM_CLOSE, and the time of the
// first (close_signals.cpp encodes it). The home's Start() and Stop() set it
// as a whole; 0 is a home that does not run.
struct CloseSignalRecord {
  std::atomic<std::int64_t> word{0};
  // Test seam: how long a close signal waits to be answered before a later
  // one ends the process; 0 for the real kCloseGraceSeconds. Back to 0 at
  // every Start().
  std::atomic<std::int64_t> graceNanoseconds{0};
};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

// The one record, for the process's whole life. Safe in a signal handler.
CloseSignalRecord& ProcessCloseSignals();

// Maps the shared page and registers the one atfork hook, the first time
// only; called by the home's Start(). In every child forked afterwards the
// hook closes the program's end of the display guardian's socket; in one
// forked while a box is shown it also gives the close signals their default
// action and SIGPIPE its disposition from before the home started, records
// the child in the slot and has it die with the program.
void PrepareForForks();

// The slot shared with forked children; null when the page could not be
// mapped (boxes are then shown without it). Safe in a signal handler.
BoxProcessSlot* SharedBoxSlot();

}  // namespace platform
