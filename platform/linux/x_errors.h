// The layer's own handlers for X errors and for a lost X connection.
//
// Xlib's handlers are process-wide. SDL's own X error handler must never run:
// reached from inside Xlib while the display mode is switched, it makes
// XRandR requests there and waits for ever for their reply. Ours only record
// the error; whoever made the request decides what it means, outside Xlib:
//   - an error about one of our windows (destroyed by another client) closes
//     that window through the normal path (WM_CLOSE),
//   - an error during a call of the layer that checks for them (a GL context
//     the server refuses) makes that call fail,
//   - any other error is said on standard error and otherwise ignored.
// A lost connection cannot be worked around: one line on standard error and
// exit code 1. The display guardian puts a switched display mode back then.
#pragma once

#include <SDL.h>

namespace platform {

// Installs both handlers when SDL's video runs on X11; nothing otherwise.
// SDL video must have started; starting it again needs this again.
void InstallXErrorHandlers();

// The number of X errors recorded so far.
unsigned long XErrorCount();

// Waits until the X server has handled every request sent so far on the
// connection of `window` (XSync), then tells whether an X error arrived since
// XErrorCount() returned `mark`. Those errors count as handled by the caller.
// False when the window is not on X11.
bool XErrorsSince(SDL_Window* window, unsigned long mark);

// Posts WM_CLOSE to every window that an X error has shown to be gone, once
// each, and reports the other errors nobody handled. Called from the
// message pump.
void CloseWindowsLostToXErrors();

// Makes the next CloseWindowsLostToXErrors ask the server whether our
// windows still exist, as when one has lost the focus: a window destroyed
// by another client may cause no error of its own while nothing draws.
void AskWhetherOurWindowsExist();

// Called before SDL destroys `window`: when another client has destroyed
// its X window already, tells SDL that it is unmapped, which SDL would
// otherwise wait for in vain.
void BeforeDestroyingNativeWindow(SDL_Window* window);

}  // namespace platform
