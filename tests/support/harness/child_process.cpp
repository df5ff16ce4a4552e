/*
 * Spawns programs, tracks each one's pid until it is reaped, and exchanges data with short
 * commands through pipes. ChildProcess::Start and RunCommand prepare different file actions, then
 * share Spawn to build the argument and environment arrays. Collecting an exit status goes through
 * Reap, which stores it once; Running, WaitFor, Signal and Kill build on that stored state.
 * RunCommand adds a poll loop that feeds input and drains output under one deadline, and leaves
 * the killing of a late command to the ChildProcess destructor.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Spawns argv with the given file actions; -1 if it could not be started.
pid_t Spawn(const std::vector<std::string>& argv, const Environment& env,
            const posix_spawn_file_actions_t* actions) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The casts only satisfy the char* const[] signature; the pointers refer into argv, which
  // outlives the call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Kept in a named variable because envp points into these strings until the spawn has returned.
  const std::vector<std::string> entries = env.Entries();
  std::vector<char*> envp;
  for (const std::string& entry : entries) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  // This process ignores SIGPIPE (RunCommand); the programs it starts get the
  // default action back, as they would from a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // Returns an error number instead of setting errno. The search for args[0] uses this process's
  // PATH, not the one in env.
  const int failed = posix_spawnp(&pid, args[0], actions, &attributes, args.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  return failed != 0 ? -1 : pid;
}

// A status that is neither an exit nor a death by signal keeps the defaults, which Describe
// reports as "not ended".
ExitStatus Decode(int wait_status) {
  ExitStatus status;
  if (WIFEXITED(wait_status)) {
    status.exited = true;
    status.code = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    status.signal = WTERMSIG(wait_status);
  }
  return status;
}

}  // namespace

double TimeScale() {
  static const double scale = [] {
    const char* text = std::getenv("GLOBE_TEST_TIME_SCALE");
    if (text == nullptr || *text == '\0') return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must parse: "2.5" gives 2.5, while "2x", "-1" and "inf" fall back to 1.
    return *end == '\0' && value > 0 && std::isfinite(value) ? value : 1.0;
  }();
  return scale;
}

std::chrono::milliseconds Scaled(std::chrono::milliseconds timeout) {
  // With a scale of 2.5, 5000 ms becomes 12500 ms; the product is rounded to the nearest
  // millisecond.
  return std::chrono::milliseconds(std::llround(static_cast<double>(timeout.count()) * TimeScale()));
}

Environment::Environment() {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals == nullptr) continue;
    vars_[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
  }
}

Environment& Environment::Set(const std::string& name, const std::string& value) {
  vars_[name] = value;
  return *this;
}

Environment& Environment::Unset(const std::string& name) {
  vars_.erase(name);
  return *this;
}

std::vector<std::string> Environment::Entries() const {
  std::vector<std::string> entries;
  for (const auto& [name, value] : vars_) entries.push_back(name + "=" + value);
  return entries;
}

std::string ExitStatus::Describe() const {
  if (exited) return "exit code " + std::to_string(code);
  if (signal != 0) return std::string("killed by signal ") + strsignal(signal);
  return "not ended";
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
  // Without this, the moved-from object's destructor would kill the program that now belongs to
  // this one.
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The program held so far is ended first, since its pid is about to be overwritten and nothing
    // else could reap it.
    Kill();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  Kill();
}

ChildProcess ChildProcess::Start(const std::vector<std::string>& argv, const Environment& env,
                                 const Options& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they are added, so later ones win: an errors
  // file replaces the quiet redirection of descriptor 2, and closeErrors overrides both.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // dup2 onto the same number clears close-on-exec, so the descriptor is
  // inherited either way.
  if (options.fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.fd3, 3);
  if (!options.errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, options.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (options.closeErrors) posix_spawn_file_actions_addclose(&actions, 2);
  const pid_t pid = Spawn(argv, env, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return ChildProcess(pid);
}

bool ChildProcess::Reap(int options) {
  // Once reaped, a pid may be reused by the system, so a stored status ends all further waiting on
  // it.
  if (pid_ <= 0 || status_) return status_.has_value();
  int wait_status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &wait_status, options);
  } while (got < 0 && errno == EINTR);
  // With WNOHANG, waitpid returns 0 while the program still runs, and the status stays empty.
  if (got == pid_) status_ = Decode(wait_status);
  return status_.has_value();
}

bool ChildProcess::Running() {
  return pid_ > 0 && !Reap(WNOHANG);
}

std::optional<ExitStatus> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  PollUntil(
      timeout, [this] { return Reap(WNOHANG); }, std::chrono::milliseconds(10));
  return status_;
}

bool ChildProcess::Signal(int signal) {
  // Running reaps first if the program has ended. Until it is reaped its pid stays reserved, so
  // the signal cannot reach an unrelated process.
  return Running() && kill(pid_, signal) == 0;
}

void ChildProcess::Kill() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  // Blocks until the program is gone, which is sure to follow because SIGKILL cannot be caught or
  // ignored.
  Reap(0);
}

CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& env,
                         std::chrono::milliseconds timeout, const std::string& input, bool withErrors) {
  // A command that exits before reading all its input must not take this
  // process down with SIGPIPE.
  static const bool sigpipe_ignored = (std::signal(SIGPIPE, SIG_IGN), true);
  (void)sigpipe_ignored;

  CommandResult result;
  int in[2];
  int out[2];
  // Close-on-exec keeps the original pipe ends out of the child. If it inherited the writing end
  // of its own input, it would never see end of file there; the dup2 copies below do not carry the
  // flag.
  if (pipe2(in, O_CLOEXEC) != 0) return result;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  if (withErrors) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  ChildProcess child(Spawn(argv, env, &actions));
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // While this process held a writing end, the read below would never report end of file.
  close(out[1]);
  int writer = in[1];
  const int reader = out[0];
  // A blocking write of a large input could deadlock: the child may stop reading until its own
  // full output pipe is drained here.
  fcntl(writer, F_SETFL, O_NONBLOCK);
  size_t written = 0;
  // Closing at once gives the child an immediate end of file.
  if (input.empty()) {
    close(writer);
    writer = -1;
  }

  const auto deadline = Clock::now() + Scaled(timeout);
  bool open = child.Started();
  while (open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    pollfd fds[2] = {{reader, POLLIN, 0}, {writer, POLLOUT, 0}};
    // Once the input is closed, only the reader is watched. The wait is limited to the time left,
    // so a silent command still meets the deadline.
    const int ready = poll(fds, writer >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (writer >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(writer, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // Other errors, such as EPIPE, count as everything written, so the pipe is closed below and
      // output is still collected.
      if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();  // reader gone
      if (written == input.size()) {
        close(writer);
        writer = -1;
      }
    }
    // A hang-up can arrive with data still in the pipe, so reading goes on until read returns 0.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[65536];
      const ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        open = false;
      }
    }
  }
  if (writer >= 0) close(writer);
  close(reader);
  if (!result.timed_out) {
    // The command has closed its output; it has until the same deadline to end.
    std::optional<ExitStatus> status;
    // A zero timeout checks once without sleeping, so the loop keeps to the deadline already set
    // instead of starting a new one.
    while (!(status = child.WaitFor(std::chrono::milliseconds(0))) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (status) {
      result.status = *status;
    } else {
      result.timed_out = true;
    }
  }
  return result;  // a command still running is killed here
}

}  // namespace e2e
