// Close signals in bursts and late, on real signals: no display needed.
#include <gtest/gtest.h>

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

}  // namespace
