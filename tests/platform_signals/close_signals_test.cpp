// Close signals in bursts and late, and the process that shows a message box
// going with the program, tested on real signals and real child processes.
#include "close_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "box_process.h"
#include "platform_testing/testing.h"

namespace {

namespace pt = platform::testing;
using namespace std::chrono_literals;

class CloseSignals : public ::testing::Test {
 protected:
  void SetUp() override { pt::Reset(); }
  void TearDown() override {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    pt::Reset();
  }
};

TEST_F(CloseSignals, ABurstOfAnyMixIsOneRequest) {
  platform::InstallCloseSignals();
  EXPECT_FALSE(platform::CloseSignalReceived());
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGHUP}) std::raise(signal);
  // Still here, with one request to close.
  EXPECT_TRUE(platform::CloseSignalReceived());
  EXPECT_TRUE(platform::CloseSignalPending());
  platform::CloseSignalHandled();
  // More of the same burst ask for nothing new.
  std::raise(SIGTERM);
  std::raise(SIGINT);
  EXPECT_FALSE(platform::CloseSignalPending());
  EXPECT_TRUE(platform::CloseSignalReceived());
}

TEST_F(CloseSignals, ALaterOneEndsAProgramThatDidNotCloseByTheSignalsDefaultAction) {
  for (int late : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(late);
    EXPECT_EXIT(
        {
          pt::SetCloseSignalGrace(std::chrono::nanoseconds(100ms).count());
          platform::InstallCloseSignals();
          std::raise(SIGHUP);
          std::raise(SIGTERM);  // within the grace: the same request
          std::this_thread::sleep_for(150ms);
          std::raise(late);
          std::this_thread::sleep_for(1s);
          std::exit(0);  // not reached
        },
        ::testing::KilledBySignal(late), "");
  }
}

// Stands in for SDL showing a box: a child forked while the box is marked.
pid_t ForkChild() {
  const pid_t pid = fork();
  if (pid == 0) {
    pause();
    _exit(3);
  }
  return pid;
}

bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// How the child ended, or -1 while it runs after `patience`.
int EndedBy(pid_t pid, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(5ms);
  }
  return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

TEST_F(CloseSignals, TheBoxProcessEndsWithTheBoxAndOnlyIt) {
  pid_t box = 0;
  {
    platform::BoxShowing showing;
    box = ForkChild();
    ASSERT_GT(box, 0);
    std::this_thread::sleep_for(50ms);  // the child has told who it is
    platform::EndBoxProcess();
    EXPECT_EQ(EndedBy(box, 2s), SIGKILL);
  }
  // A child forked for anything else is not the box's: it stays.
  const pid_t other = ForkChild();
  ASSERT_GT(other, 0);
  platform::EndBoxProcess();
  EXPECT_EQ(EndedBy(other, 200ms), -1);
  kill(other, SIGKILL);
  EXPECT_EQ(EndedBy(other, 2s), SIGKILL);
}

TEST_F(CloseSignals, TheBoxProcessLeavesCloseSignalsToTheirDefaultActionAndDiesWithTheProgram) {
  platform::InstallCloseSignals();
  // The program (a child of the test here) shows a box from a grandchild and
  // is then killed outright: the box goes too.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t program = fork();
  if (program == 0) {
    platform::BoxShowing showing;
    const pid_t box = ForkChild();
    (void)!write(pipeEnds[1], &box, sizeof box);
    pause();
    _exit(0);
  }
  pid_t box = 0;
  ASSERT_EQ(read(pipeEnds[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(kill(box, 0), 0) << "the box runs while the program does";
  kill(program, SIGKILL);
  EXPECT_EQ(EndedBy(program, 2s), SIGKILL);
  // Not our child: gone once it is no more than a zombie for init to reap.
  const bool gone = [&] {
    for (int i = 0; i < 200; ++i, std::this_thread::sleep_for(10ms)) {
      if (!Alive(box)) return true;
    }
    return false;
  }();
  EXPECT_TRUE(gone) << "the box process outlived the program";
  if (!gone) kill(box, SIGKILL);
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  // A close signal meant for the program's terminal reaches its box too and
  // ends it there: the box does not handle it as the program would.
  pid_t lone = 0;
  {
    platform::BoxShowing showing;
    lone = ForkChild();
  }
  std::this_thread::sleep_for(50ms);
  kill(lone, SIGINT);
  EXPECT_EQ(EndedBy(lone, 2s), SIGINT);
  if (kill(lone, SIGKILL) == 0) EndedBy(lone, 2s);
}

}  // namespace
