#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace e2e {

StartedXServer StartXServer(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  StartedXServer started;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return started;
  ChildProcess::Options options;
  options.quiet = true;  // its warnings (keymaps, modules) say nothing about the program
  options.fd3 = fds[1];
  started.server = ChildProcess::Start(argv, Environment(), options);
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (started.server.Started() && std::chrono::steady_clock::now() < deadline) {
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
  // A number is whole once its newline has come.
  const size_t end = number.find('\n');
  if (end == std::string::npos) return started;
  number.resize(end);
  while (!number.empty() && number.back() == ' ') number.pop_back();
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
    started.display = ":" + number;
  }
  return started;
}

}  // namespace e2e
