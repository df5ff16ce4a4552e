// What the core asks of its home: the one header through which the portable
// core reaches a window system. Every home implements all of it, and the
// core calls nothing else of a home. A home changes the core's records only
// through its native window (`Window::native`), its own state
// (`State::home`), the queue's funnels (queue.h) and the Win32 calls
// themselves.
//
// All calls come from the program's one thread. "The native window" is what
// the home keeps in `Window::native`; a record whose native window has not
// been made yet is a valid argument everywhere below.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/types.h"
#include "platform_core/logical_font.h"
#include "platform_core/sources.h"
#include "platform_core/state.h"
#include "platform_core_decisions/display_mode.h"
#include "platform_core_decisions/glyph_bitmap.h"

namespace platform::native {

// The home's real sources (sources.h), which every fresh state starts with
// (state.cpp gathers them), each defined in the file of its concern: its
// clocks, its message box, its display's modes and its wait for events.
Clocks RealClocks();
int RealMessageBox(const MessageBoxCall& call);
DisplayModes RealDisplayModes();
void RealWaitForEvents();

// The home's part of Start(), called once the fresh state exists.
void Start();
// The home's part of Stop(), called before the state is discarded: puts the
// desktop's display mode back, takes down every native window left without
// calling any window procedure (the records stay) and lets go of the window
// system. Stop() is called on every way out, so this must work however far
// the home got.
void Stop();

// Makes the window's native window at the record's requested geometry,
// hidden, with the record's title and styles (WS_POPUP borderless and, while
// a full-screen mode is granted, shown in it; WS_THICKFRAME resizable).
// Without a format: makes one that draws without OpenGL when there is none,
// nothing when there is one. With a format: the native window draws with
// OpenGL in that format afterwards, one made earlier without OpenGL being
// made again. False when the window system refuses or cannot be reached.
bool MakeWindow(Window& window, const PIXELFORMATDESCRIPTOR* format);
// Destroys the native window, if any; the record stays. A foreign window's
// native window is only let go of: the window itself stays as its program
// made it.
void DestroyWindow(Window& window);

// Windows another program made (foreign windows), for a program hosted in
// one: windows.h's WindowFromNativeId and GetDesktopWindow, and WS_CHILD.
//
// The window system's id of the screen's root window; 0 when there is none
// (no display, or a window system without one).
std::uintptr_t RootWindowId();
// Takes the window system's window `nativeId` (not 0) into the fresh record
// `window` (`foreign` set). Checks with the window system that it exists;
// selects no input on it, changes nothing of it. False, with nothing kept,
// when there is no such window or the home cannot host in one.
bool AdoptForeignWindow(Window& window, std::uintptr_t nativeId);
// Whether a foreign window still exists, asking the window system. Once it
// has been seen gone it stays gone.
bool ForeignWindowExists(const Window& window);
// A WS_CHILD record (`parent` a foreign record) has the parent's native
// window for its own: MakeWindow, with or without a format, draws into it
// with the parent's visual; ClientSize reports the parent's client size as
// the window system has it now; Show, FitFrame and DestroyWindow leave the
// parent's window alone. An error about the parent's window, or
// ForeignWindowExists finding it gone, posts WM_CLOSE to the child.

// Applies a ShowWindow command to a native window that exists: hides it
// (SW_HIDE), shows it minimised (SW_SHOWMINIMIZED), maximised
// (SW_SHOWMAXIMIZED) or as it is (every other command). The core keeps the
// record's visibility.
void Show(Window& window, int cmdShow);

// Fits a decorated window's outer size and position to the requested ones
// once the window system has reported its frame; until then (and when there
// is no frame at all) it does nothing and may be called again.
void FitFrame(Window& window);

// The client area in pixels: the requested outer size while there is no
// native window, else what the window system reports (the drawable size
// where the display scales).
void ClientSize(const Window& window, int* width, int* height);
// The outer rectangle in screen coordinates, frame included; false while
// there is no native window.
bool OuterRect(const Window& window, RECT* rect);

// Turns what the window system has reported since the last call into
// posted messages (queue.h) and windows needing paint, without blocking.
// (Waiting for events is a source: sources.h.)
void TranslatePendingEvents();

// Shows or hides the mouse cursor over the program's windows.
void ShowCursor(bool visible);

// OpenGL contexts, for SwapBuffers and the wgl calls (gl_contexts.cpp). The
// core has checked the arguments and keeps the records: a window given below
// is a device context's whose pixel format is set, so its native window
// exists and draws with OpenGL in that format; `context` is a record's
// native context (home_state.h).
//
// Makes a context for the window's native window into `context`, leaving
// whatever context was current as it was. `requested` is what SetPixelFormat
// was asked for; `granted` holds the format the device context was given,
// and the home overwrites in it whatever it can read back of what the window
// system really granted. False, with nothing made, when the window system
// refuses a context.
bool MakeGlContext(Window& window, const PIXELFORMATDESCRIPTOR& requested, NativeGlContext* context,
                   PIXELFORMATDESCRIPTOR* granted);
// Makes `context` current, drawing to the window's native window, with no
// wait in a buffer swap (wgl.h). False when the window system refuses.
bool MakeGlContextCurrent(Window& window, NativeGlContext& context);
// Makes no context current; the window of the one that was may be gone.
// False when the window system refuses.
bool ReleaseGlContext();
// Deletes `context`, which may be current (no context is current
// afterwards) and whose window may be gone.
void DeleteGlContext(NativeGlContext& context);
// Presents what was drawn into the window's back buffer.
void PresentFrame(Window& window);
// Whether GL calls reach a context now, however it was made current, so
// that display lists can be built (the core compiles them with GL's own
// calls: glyphs.cpp).
bool GlContextCurrent();

// Renders character codes first .. first + count - 1 of `font` (the logical
// font selected into a device context, or the core's default font) as 1-bit
// bitmaps, one per code in order, into `glyphs`. False when the font cannot
// be had or a glyph cannot be rendered. The core has checked the arguments:
// count is at least 1 and every code is below 0x10000.
bool RenderGlyphs(const LogicalFont& font, DWORD first, DWORD count, std::vector<GlyphBitmap>* glyphs);

// The program's file as GetModuleFileNameA names it, in full; empty when it
// cannot be known.
std::string ProgramFile();

// Display modes. The core answers EnumDisplaySettingsA and
// ChangeDisplaySettingsA from the state's display-mode source (sources.h)
// and keeps the switched mode (State::switchedMode); the home shows the
// program's full screen in it.
//
// Shows the program's full screen in `mode`, one the display-mode source
// offers: full-screen windows already shown follow it, and WS_POPUP windows
// made from now on are shown in it (MakeWindow). Called for every switch
// ChangeDisplaySettingsA grants, also to a mode already in force. False
// when the window system refuses what it is asked now; then nothing has
// changed, and the core keeps the mode it had. A home whose full screen
// lives on its full-screen windows asks only where one is shown, and a
// pop-up made later that the window system refuses the mode stays as it is
// made, the grant standing.
bool SwitchDisplayMode(const DisplayMode& mode);
// Puts the desktop's mode back: no window stays in full screen. Always
// works, also with nothing switched or the full screen already left.
void RestoreDesktopDisplayMode();

}  // namespace platform::native
