#include "display_guardian.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <type_traits>

#include "platform/win32/module.h"
#include "platform_core/state.h"
#include "report.h"
#include "video.h"

extern char** environ;

namespace platform {

// The guardian's pid is kept in the home's state as a ProcessId.
static_assert(std::is_same_v<ProcessId, pid_t>);

namespace {

std::string Directory(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string ProgramPath() {
  char path[4096];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  return length > 0 && length < sizeof(path) - 1 ? std::string(path, length) : std::string();
}

void Reap(pid_t pid, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    // Still checking or restoring; if it never ends, it is an orphan that
    // ends with the X server at worst.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Waits for the guardian's one byte: the configuration is recorded.
bool AwaitReady(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char byte = 0;
    const ssize_t got = read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    return got == 1 && byte == 'R';
  }
}

}  // namespace

std::vector<std::string> DisplayGuardianCandidates() {
  const std::string dir = Directory(ProgramPath());
  return {dir + "/" PLATFORM_GUARDIAN_NAME, dir + "/" PLATFORM_GUARDIAN_DIR "/" PLATFORM_GUARDIAN_NAME};
}

void StartDisplayGuardian(SDL_Window* window) {
  HomeState& s = state().home;
  if (s.guardianPid != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;

  std::string helper;
  for (const std::string& candidate : DisplayGuardianCandidates()) {
    if (access(candidate.c_str(), X_OK) == 0) {
      helper = candidate;
      break;
    }
  }
  const std::string consequence = ": the display mode is not put back if the program is killed";
  if (helper.empty()) {
    ReportLine("no " PLATFORM_GUARDIAN_NAME " beside the program or in " PLATFORM_GUARDIAN_DIR + consequence);
    return;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    ReportLine(std::string("cannot start the display guardian (") + std::strerror(errno) + ")" + consequence);
    return;
  }
  // The guardian reads and writes its end as standard input; it gets no
  // other descriptor of ours, and a session of its own, so that a terminal's
  // Ctrl+C or hang-up, meant for the program, leaves it to do its work.
  std::string displayName = XDisplayString(info.info.x11.display);
  char* argv[] = {helper.data(), displayName.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, helper.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    ReportLine("cannot start " + helper + " (" + std::strerror(failed) + ")" + consequence);
    return;
  }
  if (!AwaitReady(ends[0])) {
    close(ends[0]);
    kill(pid, SIGKILL);
    Reap(pid, std::chrono::seconds(1));
    ReportLine(helper + " could not record the display configuration" + consequence);
    return;
  }
  // A child forked for anything else (SDL's message box) closes this end
  // (process_wide.h), so that it never holds the socket open after the
  // program has gone.
  s.guardianPid = pid;
  s.guardianSocket = ends[0];
  s.guardianDisplay = info.info.x11.display;
}

void StopDisplayGuardian() {
  HomeState& s = state().home;
  if (s.guardianPid == 0) return;
  // Everything we asked of the server is done before the guardian looks.
  if (s.guardianDisplay != nullptr && VideoStarted()) XSync(s.guardianDisplay, False);
  close(s.guardianSocket);
  const pid_t pid = s.guardianPid;
  s.guardianSocket = -1;
  s.guardianDisplay = nullptr;
  s.guardianPid = 0;
  Reap(pid, std::chrono::seconds(3));
}

}  // namespace platform
