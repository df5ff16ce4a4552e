// Starting and watching other programs without a shell: every argument is
// passed as it is, and the environment is built explicitly.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// A copy of this process's environment with some variables replaced.
class Environment {
 public:
  Environment();  // starts from the current environment
  Environment& Set(const std::string& name, const std::string& value);
  Environment& Unset(const std::string& name);
  std::vector<std::string> Entries() const;  // "NAME=value", sorted

 private:
  std::map<std::string, std::string> vars_;
};

// How a program ended.
struct ExitStatus {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int code = -1;
  int signal = 0;
  std::string Describe() const;
};

// A running program. Destroying the object kills (SIGKILL) and reaps the
// program if it is still running, so a failing test leaves nothing behind.
class ChildProcess {
 public:
  ChildProcess() = default;
  explicit ChildProcess(pid_t pid) : pid_(pid) {}  // takes over a spawned program; -1 for none
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  struct Options {
    bool quiet = false;        // standard output and error to /dev/null
    int fd3 = -1;              // if >= 0, passed on as the program's descriptor 3
    std::string errors;        // if set, standard error goes to this file
    bool closeErrors = false;  // started with standard error closed (`2>&-`)
  };
  // Starts argv[0] (looked up in PATH unless it contains a slash). Standard
  // input is /dev/null; output goes where this process's goes unless quiet.
  // Returns an object that is not running if the program could not be started.
  static ChildProcess Start(const std::vector<std::string>& argv, const Environment& env,
                            const Options& options);
  static ChildProcess Start(const std::vector<std::string>& argv, const Environment& env) {
    return Start(argv, env, Options());
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // True while the program has not been reaped.
  bool Running();
  // Waits up to `timeout` (scaled) for the program to end; empty if it
  // still runs.
  std::optional<ExitStatus> WaitFor(std::chrono::milliseconds timeout);
  bool Signal(int signal);
  // SIGKILL and reap; nothing if it has already ended.
  void Kill();

 private:
  bool Reap(int options);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

// What a short command printed, and how it ended.
struct CommandResult {
  bool timed_out = false;
  ExitStatus status;
  std::string output;  // its standard output; standard error is not captured
  bool Succeeded() const { return !timed_out && status.exited && status.code == 0; }
};

// Runs a command to its end, feeding it `input` on standard input and
// collecting its standard output (and its standard error too when
// `withErrors`). A command still running after `timeout` (scaled) is killed.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& env,
                         std::chrono::milliseconds timeout, const std::string& input = {},
                         bool withErrors = false);

// Every deadline the harness waits for is given as what a run needs on an
// idle machine without sanitizers, and multiplied by one factor: the
// environment's GLOBE_TEST_TIME_SCALE (a positive number, 1 when unset or
// unreadable), which `make sanitize` sets. PollUntil, ChildProcess::WaitFor,
// RunCommand and the X server's start-up apply it; sleeps that wait for
// something not to happen are not deadlines and are not scaled.
double TimeScale();
std::chrono::milliseconds Scaled(std::chrono::milliseconds timeout);

// Calls `done` every `interval` until it returns true or `timeout` (scaled)
// passes; returns its last answer.
template <class Predicate>
bool PollUntil(std::chrono::milliseconds timeout, Predicate done,
               std::chrono::milliseconds interval = std::chrono::milliseconds(50)) {
  const auto deadline = std::chrono::steady_clock::now() + Scaled(timeout);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace e2e
