// A private X server for one scenario, of the screen size the scenario
// needs. Xvfb picks a free display number itself (-displayfd) and the
// server is stopped when the object goes away, whatever the test's outcome.
#pragma once

#include <string>

#include "child_process.h"

namespace e2e {

class XvfbServer {
 public:
  // `screen` is WIDTHxHEIGHTxDEPTH, e.g. "1024x768x24". Waits up to ten
  // seconds for the server to accept connections.
  explicit XvfbServer(const std::string& screen);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Ready() const { return !display_.empty(); }
  // ":N", or "" if the server did not start.
  const std::string& Display() const { return display_; }
  // This process's environment with DISPLAY pointing at this server.
  Environment Env() const;

 private:
  ChildProcess server_;
  std::string display_;
};

}  // namespace e2e
