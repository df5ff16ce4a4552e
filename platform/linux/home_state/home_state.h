// The Linux home's part of the layer's state (platform_core/state.h): the
// native window behind each window record, the SDL context behind each GL
// context record, and the home's own state, a member of the one State. Only
// the home reads or writes these fields; the core only holds them. What
// cannot live here is in process_wide.h, which says why.
//
// Every file of the core includes this header, so it names nothing of POSIX,
// SDL or X11 but by a declaration of its own: the system's records are kept
// in types of the home's (below), converted where the home calls the system.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/win32/types.h"

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace platform {

struct NativeWindow {
  SDL_Window* sdl = nullptr;  // null until made
  bool fullScreen = false;    // shown in the switched display mode
  bool frameFitted = false;   // outer size matched to the requested one once the frame is known
  // SDL's window over another program's X window (SDL_CreateWindowFrom):
  // destroying it only drops SDL's records; the X window stays as it was.
  bool foreign = false;
  // A child's: its foreign parent's SDL window, which the parent's record owns.
  bool borrowed = false;
};

struct NativeGlContext {
  void* sdl = nullptr;  // its SDL_GLContext
};

// An X error as the handler saw it (x_errors.h).
struct XErrorRecord {
  unsigned long resource = 0;
  unsigned char code = 0, request = 0, minor = 0;
  bool handled = false;
};
constexpr unsigned long kXErrorsKept = 64;

struct FontFile;  // platform_linux_glyphs/glyph_bitmaps.h

// A process id, the system's pid_t (display_guardian.cpp checks that they are
// the same type).
using ProcessId = int;

// A signal's disposition as sigaction() gives it (signal_disposition.h): the
// handler (sa_handler, or sa_sigaction when `flags` holds SA_SIGINFO, as the
// function pointer type that stands for any), the flags and the signals
// blocked while the handler runs.
struct SignalDisposition {
  void (*handler)() = nullptr;  // SIG_DFL
  int flags = 0;
  std::uint64_t blocked = 0;  // bit n - 1 for signal n
};

struct HomeState {
  // The font mapper, a source of the home's own: ResolveFontFile (fontconfig)
  // unless a test replaced it.
  std::function<bool(const std::string& face, int weight, bool italic, FontFile* file)> fontMapper;

  // What SIGPIPE did before Start() ignored it (home.cpp); put back by Stop()
  // and in forked children.
  SignalDisposition brokenPipeBefore;

  // X errors as the home's own handler recorded them (x_errors.h), the
  // latest kXErrorsKept in a ring.
  XErrorRecord xErrors[kXErrorsKept] = {};
  std::atomic<unsigned long> xErrorCount{0};
  unsigned long xErrorsExamined = 0;
  std::set<unsigned long> lostXWindows;  // ours, destroyed by another client
  int xErrorsReported = 0;
  bool askAboutXWindows = false;

  // The display guardian (display_guardian.h) while one runs.
  ProcessId guardianPid = 0;
  int guardianSocket = -1;               // our end; closing it tells the guardian we are done
  _XDisplay* guardianDisplay = nullptr;  // SDL's connection, flushed before that

  // SDL's video subsystem (the display connection), started on first need.
  bool videoStarted = false;
  bool videoFailed = false;  // tried, failed and reported once
};

}  // namespace platform
