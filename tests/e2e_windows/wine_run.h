// What a run of the Windows build under Wine needs around it on a test
// display: a Wine prefix of its own and a window manager.
#pragma once

#include <string>

#include "child_process.h"

namespace e2e {

// Why the Windows build's globe.exe cannot be tested here, or "" when it is
// there: `make test WINDOWS=0` and a Linux-only build leave it unbuilt, and
// the cases that need it then skip saying so.
std::string WhyNoWindowsExecutable();

// A private Wine prefix, laid out from the build's template by
// with-wine.sh (the template is made once, headless). On destruction the
// prefix's wineserver is ended, which ends every Wine process of the run
// and drops what it cached of the display, and the prefix is removed.
class WinePrefix {
 public:
  WinePrefix();
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  bool Ready() const { return ready_; }
  // Waits for the prefix's wineserver to end on its own, which writes the
  // registry back to the prefix's files; then whether any of them holds `text`.
  bool RegistryHolds(const std::string& text) const;
  // `display` with WINEPREFIX and Wine's quiet, prompt-free settings added.
  Environment Env(Environment display) const;

 private:
  std::string path_;
  bool ready_ = false;
};

// openbox on the display, until destroyed. Without a window manager Wine's
// windows get keys only under the pointer and every window destruction waits
// about 2 s for a manager that never answers.
class WindowManager {
 public:
  explicit WindowManager(const Environment& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Ready() const { return ready_; }

 private:
  ChildProcess process_;
  bool ready_ = false;
};

}  // namespace e2e
