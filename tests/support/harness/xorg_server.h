// A private Xorg server with the dummy video driver: unlike Xvfb it really
// changes its display mode. Its screen starts at 1024 x 768 and offers
// 800 x 600 and 640 x 480 too. It needs root (Xorg refuses a -config file
// of one's own choosing otherwise), the dummy driver and, like Xvfb, picks a
// free display number itself. Stopped when the object goes away.
#pragma once

#include <string>

#include "child_process.h"

namespace e2e {

class XorgDummyServer {
 public:
  XorgDummyServer();
  ~XorgDummyServer();
  XorgDummyServer(const XorgDummyServer&) = delete;
  XorgDummyServer& operator=(const XorgDummyServer&) = delete;

  bool Ready() const { return !display_.empty(); }
  // Why the server is not there, for the test's output.
  const std::string& Problem() const { return problem_; }
  const std::string& Display() const { return display_; }
  Environment Env() const;

 private:
  std::string dir_;  // config and log
  ChildProcess server_;
  std::string display_;
  std::string problem_;
};

}  // namespace e2e
