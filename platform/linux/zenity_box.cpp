#include "zenity_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform_linux_decisions/zenity_command.h"

extern char** environ;

namespace platform {
namespace {

// The executable PATH names for `name`, or "".
std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= dirs.size()) {
    const size_t colon = std::min(dirs.find(':', at), dirs.size());
    const std::string dir = colon > at ? dirs.substr(at, colon - at) : ".";
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = colon + 1;
  }
  return "";
}

// The program's environment with GDK_BACKEND naming the window system the
// home is connected to, so that the box comes up beside its windows even
// where both an X display and a Wayland compositor are reachable.
std::vector<std::string> BoxEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "GDK_BACKEND=", 12) != 0) env.emplace_back(*entry);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && (SDL_strcasecmp(driver, "x11") == 0 || SDL_strcasecmp(driver, "wayland") == 0)) {
    env.push_back(std::string("GDK_BACKEND=") + (driver[0] == 'w' || driver[0] == 'W' ? "wayland" : "x11"));
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the forked child, which exists only to become zenity: async-signal-
// safe calls only. Standard input and output on /dev/null, and standard
// error too: GTK's warnings are not the program's to print. No other
// descriptor of the program's gets through exec.
[[noreturn]] void BecomeZenity(const char* path, char* const* argv, char* const* envp, int devNull,
                               int report) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int fd = 0; fd <= 2; ++fd) dup2(devNull, fd);
  if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < 1024; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  execve(path, argv, envp);
  const int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::optional<int> ShowZenityBox(const BoxLayout& layout, const char* caption, const char* text,
                                 std::string* why) {
  std::vector<std::string> args = ZenityArguments(layout, caption, text);
  if (args.empty()) {
    *why = "zenity has no box with these buttons";
    return std::nullopt;
  }
  const std::string path = FindInPath("zenity");
  if (path.empty()) {
    *why = "zenity is not installed";
    return std::nullopt;
  }
  args.insert(args.begin(), "zenity");
  std::vector<char*> argv = Pointers(args);
  std::vector<std::string> envStrings = BoxEnvironment();
  std::vector<char*> envp = Pointers(envStrings);

  // The child reports a failed exec through this pipe; a successful exec
  // closes it.
  int report[2];
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0 || pipe2(report, O_CLOEXEC) != 0) {
    if (devNull >= 0) close(devNull);
    *why = std::string("cannot start zenity: ") + std::strerror(errno);
    return std::nullopt;
  }
  const pid_t pid = fork();
  if (pid == 0) BecomeZenity(path.c_str(), argv.data(), envp.data(), devNull, report[1]);
  const int forkError = errno;
  close(devNull);
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    *why = std::string("cannot start zenity: ") + std::strerror(forkError);
    return std::nullopt;
  }
  int execError = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    *why = "cannot run " + path + ": " + std::strerror(execError);
    return std::nullopt;
  }
  if (done != pid) {
    *why = std::string("lost the zenity process: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (WIFSIGNALED(status)) {
    const char* signal = sigabbrev_np(WTERMSIG(status));
    *why = "zenity was ended by " +
           (signal != nullptr ? std::string("SIG") + signal : std::to_string(WTERMSIG(status)));
    return std::nullopt;
  }
  const int code = WEXITSTATUS(status);
  const std::optional<int> answer = ZenityAnswer(layout, code);
  if (!answer) *why = "zenity failed with exit code " + std::to_string(code);
  return answer;
}

}  // namespace platform
