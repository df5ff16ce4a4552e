// Test seams of the window-system layer. Linked by tests only.
//
// Reset() puts every hook back to its default and clears the layer's state,
// so each test starts from a known place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display_mode_match.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/types.h"
#include "seams.h"

namespace platform::testing {

using platform::DisplayMode;
using platform::seams::MessageBoxCall;

// Restores every default: real boxes, clocks and modes, no failures; destroys
// windows left over, empties the queue, clears a pending quit, forgets close
// signals and X errors, puts the cursor counter back at 0 and the display
// back in its desktop mode.
void Reset();

// Makes the named call fail until Reset or ClearFailures: "GetDC",
// "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext",
// "wglMakeCurrent" (making a context current), "wglMakeCurrent(NULL)"
// (releasing it), "wglDeleteContext", "ReleaseDC", "DestroyWindow",
// "ChangeDisplaySettingsA" (every display change fails and changes nothing).
void FailCall(const std::string& name);
void ClearFailures();

// Message boxes are answered from this list, in order, without being shown;
// once it runs out an OK box answers IDOK and a Yes/No box IDNO.
void ScriptMessageBoxAnswers(std::vector<int> answers);
// Every box asked for since the last Reset, in order.
const std::vector<MessageBoxCall>& MessageBoxesShown();

// Clocks: a counter that is absent, or present with the given frequency and
// readings; a millisecond clock with the given readings.
void SetPerformanceCounter(bool present, std::int64_t frequency, std::function<std::int64_t()> counter);
void SetMilliseconds(std::function<DWORD()> milliseconds);

// The display offers exactly these modes and starts in `desktop`.
void OfferDisplayModes(std::vector<DisplayMode> modes, DisplayMode desktop);
// The mode the display is in now, as the layer switched it.
DisplayMode CurrentDisplayMode();
// The cursor's display counter (shown while at least 0).
int CursorDisplayCount();

// How long a close signal may wait to be answered before a later one ends
// the process (instead of the real 5 s), from the next InstallCloseSignals.
void SetCloseSignalGrace(std::int64_t nanoseconds);

// Called each time WaitMessage is about to block, for example to post the
// message it waits for.
void OnWaitMessage(std::function<void()> callback);
int WaitMessageCount();

// The pixel format the window system granted for a device context.
PIXELFORMATDESCRIPTOR GrantedPixelFormat(HDC hdc);

}  // namespace platform::testing
