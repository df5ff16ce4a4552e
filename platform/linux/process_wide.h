// The home's only state outside the State (platform_core/state.h), and why it
// cannot live there:
//   - a forked child runs on a copy of the parent's memory, so what it must
//     tell the parent (the pid of the process showing a box, for the close
//     signal handler to end it) goes through a page shared with it, mapped
//     once for the process;
//   - a pthread_atfork hook cannot be taken back, so the home has exactly one
//     (below), registered once for the process, not once per State.
// Everything else the one hook needs it reads from the State the child was
// forked with.
#pragma once

#include <sys/types.h>

#include <atomic>

namespace platform {

// The process showing a box (box_process.h): written by a forked child and
// by the program, read by the close signal handler.
struct BoxProcessSlot {
  std::atomic<int> showing;       // SDL is showing a box now
  std::atomic<int> endRequested;  // a close signal asked for it to end
  std::atomic<pid_t> child;       // the process forked to show it, 0 before
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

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
