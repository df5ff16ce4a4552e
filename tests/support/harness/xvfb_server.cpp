#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace e2e {

XvfbServer::XvfbServer(const std::string& screen) {
  using Clock = std::chrono::steady_clock;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // -noreset: the server would otherwise start over each time its last
  // client (every xwininfo or xdotool call) disconnects.
  ChildProcess::Options options;
  options.quiet = true;  // its keymap warnings say nothing about the program
  options.fd3 = fds[1];
  server_ =
      ChildProcess::Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                          Environment(), options);
  close(fds[1]);
  // Xvfb writes the display number and a newline once it accepts connections.
  std::string number;
  const auto deadline = Clock::now() + Scaled(std::chrono::seconds(10));
  while (server_.Started() && Clock::now() < deadline) {
    pollfd fd = {fds[0], POLLIN, 0};
    if (poll(&fd, 1, 100) < 0 && errno != EINTR) break;
    if (!(fd.revents & (POLLIN | POLLHUP))) continue;
    char buffer[32];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the server closed the pipe without a number
    number.append(buffer, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
    display_ = ":" + number;
  } else {
    std::fprintf(stderr, "Xvfb %s did not report a display number\n", screen.c_str());
  }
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
