// SIGINT, SIGTERM and SIGHUP become a close request for every top-level
// window, taken in by TranslateCloseSignal; a second signal before the first
// is handled ends the process.
#pragma once

namespace platform {

void InstallCloseSignals();
// Posts WM_CLOSE to every window once a close signal has arrived; with no
// window yet the request waits for the first one.
void TranslateCloseSignal();

}  // namespace platform
