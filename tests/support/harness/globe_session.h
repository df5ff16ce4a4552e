// One run of the real program on a test display, driven as a user would
// drive it: answer its questions with key presses, find its window, look at
// what it draws.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "image.h"
#include "picture.h"
#include "x_display.h"

namespace e2e {

class GlobeSession {
 public:
  // Starts the program at `executable` on the display, with `args`.
  GlobeSession(const XDisplay& display, const std::string& executable,
               const std::vector<std::string>& args = {});
  // Starts `argv` (the program under a runner such as wine) with `env`,
  // which names the display itself (for a Wayland client, a compositor
  // whose output is a window on `display`).
  GlobeSession(const XDisplay& display, const std::vector<std::string>& argv, const Environment& env);
  // The program's standard error goes to a file of the session's own; the
  // destructor prints what it holds to the test's output.
  ~GlobeSession();
  GlobeSession(const GlobeSession&) = delete;
  GlobeSession& operator=(const GlobeSession&) = delete;

  bool Started() const { return process_.Started(); }
  // What the program has written to standard error so far.
  std::string StandardError() const;
  ChildProcess& Process() { return process_; }

  // Waits for the box titled `caption` and presses `key` in it ("Return" for
  // Yes or OK, "Escape" for No). False if the box never appeared or the key
  // could not be sent.
  bool Answer(const std::string& caption, const std::string& key,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Waits for the program's main window, titled `title`: the window that
  // Capture and WaitForGlobe shoot from then on.
  std::optional<XWindow> WaitForMainWindow(const std::string& title,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // A screenshot of the main window (found by the last WaitForMainWindow).
  std::optional<Image> Capture() const;
  // Polls screenshots until one shows the globe's disc below row `top`.
  std::optional<Image> WaitForGlobe(int top, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the picture has changed `frames` times: that many new frames
  // drawn (the globe turns every frame).
  bool WaitForFrames(int frames, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  const XDisplay& display_;
  std::string errors_;  // the file standard error goes to
  ChildProcess process_;
  std::optional<XWindow> main_;
};

}  // namespace e2e
