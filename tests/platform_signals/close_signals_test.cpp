// Close signals in bursts, late, and on every thread while the home starts
// and stops, on real signals, and the broken pipe that a lost X server
// causes: no display needed.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "platform_core/lifetime.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

namespace pt = platform::testing;
using namespace std::chrono_literals;

class CloseSignals : public ::testing::Test {
 protected:
  void SetUp() override { pt::Reset(); }
  void TearDown() override { pt::Reset(); }
};

TEST_F(CloseSignals, ABurstOfAnyMixIsOneRequestAndEndsNothing) {
  EXPECT_FALSE(pt::CloseSignalReceived());
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGHUP}) std::raise(signal);
  // Still here, with one request to close, waiting for a window to take it.
  EXPECT_TRUE(pt::CloseSignalReceived());
  EXPECT_TRUE(pt::CloseSignalPending());
}

TEST_F(CloseSignals, ALaterOneEndsAProgramThatDidNotCloseByTheSignalsDefaultAction) {
  for (int late : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(late);
    EXPECT_EXIT(
        {
          pt::SetCloseSignalGrace(std::chrono::nanoseconds(100ms).count());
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

// The handler runs on whichever thread a signal lands on, at any point of
// the home's lifetime: here on threads that signal themselves, the process
// and the main thread as fast as they can, while the main thread starts and
// stops the home over and over, with stretches in between where no home
// runs. Nothing it touches may be gone (under AddressSanitizer a stale
// access is reported), every fresh start sees a whole view (a pending close
// is a received one), and a close signal while the home runs is still a
// pending request.
TEST_F(CloseSignals, AStormOnEveryThreadAcrossStartsAndStopsTouchesOnlyWhatLives) {
  constexpr int kStormThreads = 3;
  constexpr int kMostCycles = 5000;
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  const pthread_t mainThread = pthread_self();
  std::atomic<bool> calm{false};
  std::atomic<std::int64_t> sent{0};
  std::vector<std::thread> storm;
  for (int t = 0; t < kStormThreads; ++t) {
    storm.emplace_back([&, t] {
      const int signals[] = {SIGTERM, SIGINT, SIGHUP};
      for (unsigned n = t; !calm.load(); ++n) {
        const int signal = signals[n % 3];
        pthread_kill(pthread_self(), signal);    // handled here, beside the main thread's Stop()
        pthread_kill(mainThread, signal);        // handled inside Start() and Stop() themselves
        if (n % 4 == 0) kill(getpid(), signal);  // wherever the kernel puts it
        sent.fetch_add(1);
      }
    });
  }
  while (sent.load() < kStormThreads) std::this_thread::yield();
  const std::int64_t sentBefore = sent.load();

  int cycles = 0, incoherent = 0, lost = 0;
  for (; cycles < kMostCycles && std::chrono::steady_clock::now() < deadline; ++cycles) {
    pt::Reset();
    // However long a cycle takes, the storm never ends the test by the grace
    // rule: the real 5 s hold only until this, a few instructions in.
    pt::SetCloseSignalGrace(std::numeric_limits<std::int64_t>::max());
    // Pending first: a signal landing between the two reads can only add
    // the second.
    const bool pending = pt::CloseSignalPending();
    if (pending && !pt::CloseSignalReceived()) ++incoherent;
    std::raise(SIGTERM);  // handled on this thread before raise returns
    if (!pt::CloseSignalPending() || !pt::CloseSignalReceived()) ++lost;
    if (cycles % 4 == 3) {
      platform::Stop();  // a while with no home at all; Reset's Stop then finds none
      for (volatile int spin = 0; spin < 2000; spin = spin + 1) {
      }
    }
  }
  const std::int64_t sentDuring = sent.load() - sentBefore;
  calm.store(true);
  for (std::thread& thread : storm) thread.join();

  EXPECT_GT(cycles, 100);
  EXPECT_GT(sentDuring, 0) << "no storm while the home started and stopped";
  EXPECT_EQ(incoherent, 0) << "of " << cycles << " cycles";
  EXPECT_EQ(lost, 0) << "of " << cycles << " cycles";
}

// Xlib sends its requests without sparing the process SIGPIPE. When the X
// server dies while a request is being written, the write must fail, so that
// Xlib reports the lost connection (one line and exit code 1), instead of the
// signal ending the program first.
TEST_F(CloseSignals, AWriteToAPeerThatIsGoneFailsInsteadOfEndingTheProgram) {
  EXPECT_EXIT(
      {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::exit(2);
        close(ends[1]);  // the server's end
        const bool failed = write(ends[0], "x", 1) < 0 && errno == EPIPE;
        std::exit(failed ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

void OnBrokenPipe(int, siginfo_t*, void*) {}

// While the home runs it ignores SIGPIPE (above); when it stops, SIGPIPE has
// the disposition the home found again: the handler, its flags and the
// signals blocked while it runs.
TEST_F(CloseSignals, StopGivesBackTheBrokenPipeDispositionThatStartFound) {
  platform::Stop();
  struct sigaction before {};
  before.sa_sigaction = OnBrokenPipe;
  before.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigemptyset(&before.sa_mask);
  for (int blocked : {SIGUSR1, SIGCHLD, SIGRTMAX}) sigaddset(&before.sa_mask, blocked);
  sigaction(SIGPIPE, &before, nullptr);

  platform::Start();
  struct sigaction running {};
  sigaction(SIGPIPE, nullptr, &running);
  platform::Stop();
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  std::signal(SIGPIPE, SIG_DFL);

  EXPECT_EQ(running.sa_handler, SIG_IGN);
  EXPECT_EQ(after.sa_sigaction, &OnBrokenPipe);
  const int flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
  EXPECT_EQ(after.sa_flags & flags, before.sa_flags);
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    EXPECT_EQ(sigismember(&after.sa_mask, signal), sigismember(&before.sa_mask, signal))
        << "signal " << signal;
  }
}

}  // namespace
