// Test seams of the layer's core, for whichever home a test runs on (the
// build's home, or the null home). Linked by tests only; the program never
// links this target, and this and a home's own seams (in that home's
// folder) are the only ways tests reach inside the layer.
//
// Reset() stops the home and starts a fresh one, so each test starts from a
// known place: no windows, an empty queue, the desktop's display mode, the
// cursor counter at 0, no forced failures, the home's real sources (clocks,
// display modes, the wait for events) except for message boxes, which are
// answered from a script. Every test that calls into the layer starts it
// this way first: a call before the home is started asserts. What a test
// controls it controls by replacing one of the home's sources
// (platform_core/sources.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "platform_core/logical_font.h"
#include "platform_core/seam_types.h"
#include "platform_core/sources.h"
#include "platform_core_decisions/display_mode.h"

namespace platform::testing {

// The layer's records these seams take and give, by the names tests use.
using platform::DisplayMode;
using platform::LogicalFont;
using platform::MessageBoxCall;
using platform::seams::Call;

void Reset();

// Makes a call fail until Reset or ClearFailures (seam_types.h lists them).
void FailCall(Call call);
void ClearFailures();
// Told of each call of that list as it is made, before it does anything:
// for tests that record the order of calls and the state at each.
void OnCall(std::function<void(Call)> observer);

// Message boxes are answered from this list, in order, without being shown;
// once it runs out an OK box answers IDOK and a Yes/No box IDNO.
void ScriptMessageBoxAnswers(std::vector<int> answers);
// Real boxes from now on (until Reset): for tests that press their keys.
void ShowRealMessageBoxes();
// Told of every box as it is about to be shown, real or scripted.
void OnMessageBox(std::function<void(const MessageBoxCall&)> observer);
// Every box asked for since the last Reset, in order.
const std::vector<MessageBoxCall>& MessageBoxesShown();

// Clocks in place of the real ones: a counter that is absent, or present
// with the given frequency and readings; a millisecond clock with the given
// readings. RestoreClocks puts the real ones back and leaves everything else
// as it is.
void SetPerformanceCounter(bool present, std::int64_t frequency, std::function<std::int64_t()> counter);
void SetMilliseconds(std::function<DWORD()> milliseconds);
void RestoreClocks();

// The display offers exactly these modes and starts in `desktop`, in place of
// the real display's list. Switching to one of them is a real change of the
// screen's mode only where the X server has that mode too (Xvfb has just its
// screen size), and only then is the display guardian started.
void OfferDisplayModes(std::vector<DisplayMode> modes, DisplayMode desktop);
// The mode the display is in now, as the home switched it.
DisplayMode CurrentDisplayMode();
// The full-screen mode granted, none while the display is in its desktop mode.
std::optional<DisplayMode> SwitchedDisplayMode();
// The cursor's display counter (shown while at least 0).
int CursorDisplayCount();

// Called each time WaitMessage would block, in place of the wait for
// events, for example to post the message it waits for; null puts the real
// wait back.
void OnWaitMessage(std::function<void()> callback);
int WaitMessageCount();

// A window as CreateWindowExA recorded it (styles and the requested outer
// geometry), and whether it waits for WM_PAINT; all zero for no window.
struct WindowRecord {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  bool needsPaint = false;
};
WindowRecord RecordOf(HWND hwnd);
// Windows and GL contexts alive now.
int WindowCount();
int GlContextCount();
// The context wglMakeCurrent made current, null while none is.
HGLRC CurrentGlContext();

// The pixel format SetPixelFormat was asked for, and what the window system
// granted, for a device context.
PIXELFORMATDESCRIPTOR RequestedPixelFormat(HDC hdc);
PIXELFORMATDESCRIPTOR GrantedPixelFormat(HDC hdc);

// A device context of the kind a window has, without a window; and its end.
HDC CreateWindowlessDc();
void DeleteWindowlessDc(HDC hdc);
// The font selected into a device context, or NULL.
HGDIOBJ SelectedFont(HDC hdc);
// A logical font as CreateFontA recorded it; none for a handle that names no
// font.
std::optional<LogicalFont> FontRecord(HGDIOBJ font);
// A handle value the home has never issued.
template <typename Handle>
Handle UnusedHandle();
std::uintptr_t UnusedHandleValue();
template <typename Handle>
Handle UnusedHandle() {
  return reinterpret_cast<Handle>(UnusedHandleValue());
}

}  // namespace platform::testing
