#include "xvfb_server.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "x_server.h"

namespace e2e {

XvfbServer::XvfbServer(const std::string& screen) {
  // -noreset: the server would otherwise start over each time its last
  // client (every xwininfo or xdotool call) disconnects.
  StartedXServer started =
      StartXServer({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                   Scaled(std::chrono::seconds(10)));
  server_ = std::move(started.server);
  display_ = started.display;
  if (display_.empty()) std::fprintf(stderr, "Xvfb %s did not report a display number\n", screen.c_str());
}

XvfbServer::~XvfbServer() {
  // A polite stop lets Xvfb remove its socket and lock file; the child's own
  // destructor kills it if it does not go.
  if (server_.Signal(SIGTERM)) server_.WaitFor(std::chrono::seconds(3));
}

Environment XvfbServer::Env() const {
  Environment env;
  env.Set("DISPLAY", display_);
  return env;
}

}  // namespace e2e
