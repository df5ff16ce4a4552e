// A private Xorg server with the dummy video driver, for scenarios where the
// display mode must really change: Xvfb has one mode, this one offers
// 1024x768 (its start mode), 800x600 and 640x480 through RandR. Xorg runs
// only as root (as CI does); when it cannot start, Why() says why, for the
// test to report and skip.
#pragma once

#include <string>

#include "child_process.h"

namespace e2e {

class XorgDummyServer {
 public:
  // Writes the configuration into a folder of its own and starts the server
  // on a display number it picks itself; waits up to ten seconds.
  XorgDummyServer();
  ~XorgDummyServer();
  XorgDummyServer(const XorgDummyServer&) = delete;
  XorgDummyServer& operator=(const XorgDummyServer&) = delete;

  bool Ready() const { return !display_.empty(); }
  const std::string& Why() const { return why_; }
  const std::string& Display() const { return display_; }
  // This process's environment with DISPLAY pointing at this server.
  Environment Env() const;

 private:
  std::string dir_;
  ChildProcess server_;
  std::string display_;
  std::string why_;
};

}  // namespace e2e
