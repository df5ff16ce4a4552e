/*
 * Runs MatchDisplayMode over a table of offered lists and checks which mode comes back, if one
 * does. The index held in each offered mode identifies the winner, so a row can tell apart two
 * modes that are otherwise the same. Size and colour depth have to match exactly; the refresh rate
 * only decides among the modes that are left.
 */
#include "platform_core_decisions/display_mode_match.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::DisplayMode;
using platform::MatchDisplayMode;

TEST(MatchDisplayMode, ChoosesTheOfferedModeOfExactlyTheRequestedKind) {
  struct Case {
    const char* name;
    std::vector<DisplayMode> offered;
    int width, height, bits;
    int expectedIndex;  // -1: no match
  };
  // A DisplayMode lists width, height, bits per pixel, bits per channel, refresh rate and index.
  // Of 60, 85 and 75 Hz, numbered 0, 1 and 2, number 1 wins; a rate of 0 is an unknown one and
  // loses to 60. The equal pair is numbered 3 and 4 although it stands at places 0 and 1, so that
  // row also shows that the mode's own index is returned.
  const Case cases[] = {
      {"exact size",
       {DisplayMode{800, 600, 32, 8, 60, 0}, DisplayMode{640, 480, 32, 8, 60, 1}},
       640,
       480,
       32,
       1},
      {"larger size is not accepted", {DisplayMode{800, 600, 32, 8, 60, 0}}, 640, 480, 32, -1},
      {"smaller size is not accepted", {DisplayMode{640, 480, 32, 8, 60, 0}}, 800, 600, 32, -1},
      {"width alone is not enough", {DisplayMode{640, 400, 32, 8, 60, 0}}, 640, 480, 32, -1},
      {"32 bpp needs 8 bits a channel",
       {DisplayMode{640, 480, 32, 10, 60, 0}, DisplayMode{640, 480, 32, 8, 60, 1}},
       640,
       480,
       32,
       1},
      {"32 bpp with 10-bit channels only", {DisplayMode{640, 480, 32, 10, 60, 0}}, 640, 480, 32, -1},
      {"16 bpp", {DisplayMode{640, 480, 32, 8, 60, 0}, DisplayMode{640, 480, 16, 5, 60, 1}}, 640, 480, 16, 1},
      {"16 bpp not offered", {DisplayMode{640, 480, 32, 8, 60, 0}}, 640, 480, 16, -1},
      {"32 bpp not offered", {DisplayMode{640, 480, 16, 5, 60, 0}}, 640, 480, 32, -1},
      {"highest refresh rate",
       {DisplayMode{640, 480, 32, 8, 60, 0}, DisplayMode{640, 480, 32, 8, 85, 1},
        DisplayMode{640, 480, 32, 8, 75, 2}},
       640,
       480,
       32,
       1},
      {"known refresh rate over unknown",
       {DisplayMode{640, 480, 32, 8, 0, 0}, DisplayMode{640, 480, 32, 8, 60, 1}},
       640,
       480,
       32,
       1},
      {"equal refresh rates: the first",
       {DisplayMode{640, 480, 32, 8, 60, 3}, DisplayMode{640, 480, 32, 8, 60, 4}},
       640,
       480,
       32,
       3},
      {"nothing offered", {}, 640, 480, 32, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto match = MatchDisplayMode(c.offered, c.width, c.height, c.bits);
    if (c.expectedIndex < 0) {
      EXPECT_FALSE(match.has_value());
      continue;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->index, c.expectedIndex);
    EXPECT_EQ(match->width, c.width);
    EXPECT_EQ(match->height, c.height);
    EXPECT_EQ(match->bitsPerPixel, c.bits);
  }
}

}  // namespace
