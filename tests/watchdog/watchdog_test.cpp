// The watchdog that every test runs under (tests/support/watchdog.py), on
// small fixtures (hang_fixture.cpp) with short deadlines: a test that ends
// passes through untouched; one that hangs, or passes and then does not
// end, is reported with its processes, the holders of its output and every
// thread's stack, and nothing of it is left running.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
  int status = -1;  // as waitpid gives it
  std::string output;
  std::string errorOutput;  // only when the streams were apart
  double seconds = 0;
};

// Runs the watchdog with a 3 s deadline and a 1 s grace on the fixture in
// the given mode, its standard output and error one pipe as under CTest (or
// two with apart), and sends it stopSignal once the fixture says it waits.
Outcome RunWatchdog(const std::string& mode, bool apart = false, int stopSignal = 0) {
  std::vector<std::string> args = {GLOBE_WATCHDOG, "--deadline", "3", "--grace", "1", "--gdb-time",
                                   "15", "--", HANG_FIXTURE, mode};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, apart ? err[1] : out[1], 2);
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  const Clock::time_point start = Clock::now();
  pid_t watchdog = -1;
  Outcome run;
  if (posix_spawn(&watchdog, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, static_cast<size_t>(n));
    if (stopSignal != 0 && run.output.find("fixture: waiting") != std::string::npos) {
      kill(watchdog, stopSignal);
      stopSignal = 0;
    }
  }
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
    run.errorOutput.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  close(err[0]);
  waitpid(watchdog, &run.status, 0);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return run;
}

// The fixture's processes, from their "fixture: pid N" lines.
std::vector<pid_t> FixturePids(const std::string& output) {
  std::vector<pid_t> pids;
  const std::regex line("fixture: pid (\\d+)");
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
    pids.push_back(std::stoi((*it)[1]));
  return pids;
}

// Running, as opposed to gone or a zombie waiting for its parent.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// gdb may attach only where ptrace is allowed: as root, or with Yama's
// ptrace_scope at 0.
bool StacksReadable() {
  if (geteuid() == 0) return true;
  std::ifstream scope("/proc/sys/kernel/yama/ptrace_scope");
  int value = 0;
  return !(scope >> value) || value == 0;
}

struct Case {
  const char* name;
  const char* mode;
  int exitCode;  // or -signal
  std::vector<std::string> present;
  std::vector<std::string> absent;
  std::vector<std::string> stacks;  // function names in the threads' stacks
  std::vector<size_t> holders;  // the fixture's processes named as holding the output
  double atMostSeconds;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class WatchdogCases : public ::testing::TestWithParam<Case> {};

const Case kCases[] = {
    {"PassesThrough", "pass", 3,
     {"fixture: to standard output\n", "fixture: to standard error\n"}, {"watchdog:"}, {}, {}, 2.0},
    {"ACrashStaysACrash", "crash", -SIGABRT, {"fixture: pid"}, {"watchdog:"}, {}, {}, 2.0},
    {"AHangIsReportedThenKilled", "hang", 124,
     {"watchdog: the test did not end within its deadline of 3 s",
      "watchdog: the processes under the test", "hang_fixture hang  [", "(the test's own process)",
      "watchdog: the processes holding the test's output open:",
      "fd 1, 2 (standard output and error)", "watchdog: the test did not end within 3 s; 2 process(es) killed"},
     {"passed"},
     {"MainThreadWaitsForever", "SecondThreadWaitsForever", "ChildWaitsForever"}, {0, 1}, 3.0 + 15 + 2},
    {"PassingThenHoldingTheOutputIsAHangAtExit", "linger", 124,
     {"[  PASSED  ] 1 test.\n",
      "watchdog: the test passed, then did not end: its process ended with exit code 0; 1 s later its "
      "output is still held open by ",
      "watchdog: the processes holding the test's output open:",
      "watchdog: the test passed, then did not end: its output is still held open by "},
     {"within its deadline"}, {"ChildHoldsTheOutput"}, {1}, 1.0 + 15 + 1},
    {"PassingThenNotExitingIsAHangAtExit", "stuck", 124,
     {"[  PASSED  ] 1 test.\n",
      "watchdog: the test passed, then did not end: GoogleTest printed its summary, but its process "
      "did not exit; 1 s later its output is still held open by ",
      "(the test's own process)"},
     {"within its deadline"}, {"WaitsForeverAtExit"}, {0}, 1.0 + 15 + 1},
};

TEST_P(WatchdogCases, EndAsTheyShould) {
  const Case& c = GetParam();
  const Outcome run = RunWatchdog(c.mode);
  SCOPED_TRACE(run.output);
  if (c.exitCode >= 0) {
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), c.exitCode);
  } else {
    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), -c.exitCode);
  }
  for (const std::string& text : c.present) EXPECT_NE(run.output.find(text), std::string::npos) << text;
  for (const std::string& text : c.absent) EXPECT_EQ(run.output.find(text), std::string::npos) << text;
  if (StacksReadable()) {
    for (const std::string& name : c.stacks)
      EXPECT_NE(run.output.find("::" + name + " ("), std::string::npos) << name;
  }
  EXPECT_LT(run.seconds, c.atMostSeconds);
  const std::vector<pid_t> pids = FixturePids(run.output);
  const size_t holding = run.output.find("watchdog: the processes holding the test's output open:");
  for (size_t which : c.holders) {
    ASSERT_LT(which, pids.size());
    const std::string holder = "\n  " + std::to_string(pids[which]) + " " HANG_FIXTURE " " + c.mode +
                               ": fd 1, 2 (standard output and error)\n";
    EXPECT_NE(run.output.find(holder, holding), std::string::npos) << holder;
  }
  for (pid_t pid : pids) EXPECT_FALSE(Running(pid)) << pid << " was left running";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WatchdogCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// As for GoogleTest's listing, which CMake reads from standard output alone.
TEST(Watchdog, KeepsStandardOutputAndErrorApartWhereTheyAre) {
  const Outcome run = RunWatchdog("pass", true);
  EXPECT_EQ(run.output, "fixture: pid " + std::to_string(FixturePids(run.output).at(0)) +
                            "\nfixture: to standard output\n");
  EXPECT_EQ(run.errorOutput, "fixture: to standard error\n");
}

// As when CTest is interrupted, or goes itself (PR_SET_PDEATHSIG gives the
// watchdog SIGTERM then).
TEST(Watchdog, WhenStoppedLeavesNothingOfTheTestRunning) {
  for (int stop : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(stop);
    const Outcome run = RunWatchdog("hang", false, stop);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + stop);
    EXPECT_NE(run.output.find(std::string("watchdog: stopped by SIG") + sigabbrev_np(stop)), std::string::npos)
        << run.output;
    EXPECT_LT(run.seconds, 3.0) << "ended by its deadline, not by the signal";
    const std::vector<pid_t> pids = FixturePids(run.output);
    EXPECT_EQ(pids.size(), 2u);
    for (pid_t pid : pids) EXPECT_FALSE(Running(pid)) << pid << " was left running";
  }
}

}  // namespace
