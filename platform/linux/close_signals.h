// SIGINT, SIGTERM and SIGHUP: requests to close the program.
//
// The first one becomes WM_CLOSE for every top-level window, taken in by
// TranslateCloseSignal once a window exists, so the program ends through its
// normal teardown. Any number of further close signals, in any mix, are the
// same request and change nothing, unless the program has still not ended
// kCloseGraceSeconds after the first: then the next one ends it by the
// signal's default action (the display guardian puts a switched display
// mode back).
//
// While a message box is open a close signal also takes the box down at once
// (box_process.h); what MessageBoxA returns then is DismissedByClose's
// decision.
#pragma once

#include "platform/win32/types.h"

namespace platform {

constexpr int kCloseGraceSeconds = 5;

void InstallCloseSignals();
// Posts WM_CLOSE to every window once a close signal has arrived; with no
// window yet the request waits for the first one. Later signals of the same
// burst post nothing more.
void TranslateCloseSignal();

// Whether a close signal has arrived since the home started.
bool CloseSignalReceived();

// What a message box answers when a close signal took it down, or came
// before it could be shown. A question asked before any window exists (the
// program has not started yet) is not answered at all: the program ends at
// once with exit code 0, with nothing created and the display untouched.
// Otherwise the box counts as dismissed: its text goes to standard error,
// so that no failure it reports is lost, and it answers as Escape would.
int DismissedByClose(LPCSTR text, LPCSTR caption, UINT type);

}  // namespace platform
