// The generator the globe draws its fault planes from: the classic sequence
// and range on both systems (the classic LCG on Linux, the C runtime's rand
// on Windows).
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(Crt, SeedOneGivesTheClassicSequence) {
  crt::srand(1);
  std::vector<int> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(crt::rand());
  EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(Crt, TheSameSeedRepeatsTheSequence) {
  crt::srand(20261222);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) first.push_back(crt::rand());
  crt::srand(20261222);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(crt::rand(), first[i]) << "draw " << i;
}

TEST(Crt, ValuesCoverZeroToRandMaxAndNoMore) {
  EXPECT_EQ(crt::kRandMax, 32767);
  crt::srand(7);
  int lowest = crt::kRandMax, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const int value = crt::rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, crt::kRandMax);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, crt::kRandMax);
}

}  // namespace
