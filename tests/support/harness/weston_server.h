// A private Weston compositor for one scenario, nested in a private Xvfb
// with Weston's X11 backend: its output is a window on that Xvfb, so
// screenshots of that window show what a user of the compositor sees, and
// xdotool's pointer and keys there are the compositor's seat (its headless
// backend has none). Its socket, configuration and log live in a runtime
// folder of its own, removed with the object; with `xwayland` it also
// serves X clients through XWayland, started on first connection.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "image.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {

// The colour of Weston's desktop here: no part of the program's picture.
inline constexpr Rgb kWestonBackground{64, 64, 64};

class WestonServer {
 public:
  WestonServer(int width, int height, bool xwayland = false);
  ~WestonServer();
  WestonServer(const WestonServer&) = delete;
  WestonServer& operator=(const WestonServer&) = delete;

  bool Ready() const { return problem_.empty(); }
  // Why the compositor is not there, for the test's output.
  const std::string& Problem() const { return problem_; }

  // The X server that shows the output.
  const XDisplay& Outer() const { return *outer_; }
  // A Wayland client's environment: WAYLAND_DISPLAY and XDG_RUNTIME_DIR
  // name this compositor, DISPLAY is unset and SDL_VIDEODRIVER=wayland.
  Environment WaylandEnv() const;
  // An X client's environment on its XWayland ("" display when it has
  // none): DISPLAY names it, WAYLAND_DISPLAY is unset, SDL_VIDEODRIVER=x11.
  Environment XWaylandEnv() const;
  const std::string& XWaylandDisplay() const { return xwayland_; }

  // The output, as the outer X server shows it.
  std::optional<Image> Capture() const;
  // Presses and releases each key in turn: they go to the surface that has
  // the compositor's keyboard focus.
  bool PressKeys(const std::vector<std::string>& keys) const;
  // Moves the pointer to (x, y) of the output.
  bool MovePointer(int x, int y) const;
  // Moves the pointer to (x, y) of the output and clicks the left button.
  bool Click(int x, int y) const;
  // Ends the compositor, as a crash or the end of the session would; true
  // once it has gone.
  bool Stop();
  // The output's current mode in pixels, as weston-info reports it.
  std::optional<ScreenMode> OutputMode() const;
  // What Weston has written to its log so far, for a failing test's output.
  std::string Log() const;

 private:
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XDisplay> outer_;
  std::string dir_;     // XDG_RUNTIME_DIR: socket, configuration, log
  std::string socket_;  // WAYLAND_DISPLAY
  ChildProcess weston_;
  std::string output_;  // the output window's id on the outer server
  std::string xwayland_;
  std::string problem_;
};

}  // namespace e2e
