// Close signals in bursts and late, on real signals, and the broken pipe
// that a lost X server causes: no display needed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform_testing/testing.h"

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

}  // namespace
