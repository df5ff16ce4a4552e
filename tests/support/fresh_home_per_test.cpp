// For test binaries whose tests the Windows build shares, where the system is
// the home and nothing needs starting: on Linux, linking this starts a fresh
// home (platform::testing::Reset) before each test, as a fixture would.
#include <gtest/gtest.h>

#include "platform_testing/testing.h"

namespace {

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { platform::testing::Reset(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
  return true;
}();

}  // namespace
