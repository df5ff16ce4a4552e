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
// (box_process.h); what the box does then is the box's own (message_box.cpp).
//
// Once installed, the handler runs on whichever thread a signal lands on, at
// any point of the process's life: while Start() makes a State, while the
// home runs, while Stop() frees the State, after it, before the next start,
// and across repeated starts and stops. So it touches nothing of the State:
// all it reads and writes is one lock-free atomic word of the process's own,
// never freed (process_wide.h), changed by a compare-and-swap, and the grace
// beside it. It takes no lock and never waits. Between the home's stop and
// its next start a close signal records nothing: the program is ending
// anyway.
#pragma once

#include "platform/win32/types.h"

namespace platform {

constexpr int kCloseGraceSeconds = 5;

// Catches the close signals (the handler stays for the process's life) and
// starts the home's record of them afresh: none yet, the real grace. Called
// by the home's Start().
void InstallCloseSignals();
// Ends that record: from here until the next start a close signal only takes
// a box down. Called last by the home's Stop(), so that the grace rule still
// ends a teardown that hangs.
void StopRecordingCloseSignals();
// Posts WM_CLOSE to every window once a close signal has arrived; with no
// window yet the request waits for the first one. Later signals of the same
// burst post nothing more.
void TranslateCloseSignal();

// Whether a close signal has arrived since the home started, and whether one
// still waits to become WM_CLOSE; false while the home does not run.
bool CloseSignalReceived();
bool CloseSignalPending();

}  // namespace platform
