// SIGINT, SIGTERM and SIGHUP: requests to close the program.
//
// The first one becomes WM_CLOSE for every top-level window (once one
// exists), so the program ends through its normal teardown. Any number of
// further close signals, in any mix, are the same request and change nothing,
// unless the program has still not ended kCloseGraceSeconds after the first:
// then the next one ends it by the signal's default action (the display
// guardian puts a switched display mode back).
//
// While a message box is open a close signal also takes the box down at once
// (box_process.h); what MessageBoxA returns then is DismissedByClose's
// decision.
#pragma once

#include "platform/types.h"

namespace platform {

constexpr int kCloseGraceSeconds = 5;

// Installs the handlers and forgets any earlier request.
void InstallCloseSignals();

// Forgets any request, leaving the handlers as they are (for the test seams).
void ResetCloseSignals();

// Whether a close signal has arrived since InstallCloseSignals.
bool CloseSignalReceived();
// Whether a close signal is still to be turned into WM_CLOSE; Handled()
// marks it done. Later signals of the same burst do not make it pending again.
bool CloseSignalPending();
void CloseSignalHandled();

// What a message box answers when a close signal took it down, or came
// before it could be shown. A question asked before any window exists (the
// program has not started yet) is not answered at all: the program ends at
// once with exit code 0, with nothing created and the display untouched.
// Otherwise the box counts as dismissed: its text goes to standard error,
// so that no failure it reports is lost, and it answers as Escape would.
int DismissedByClose(LPCSTR text, LPCSTR caption, UINT type);

}  // namespace platform
