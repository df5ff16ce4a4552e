// A display mode is equal to another only when every field is: the Linux home
// takes SDL's own record of a mode only when the record read back equals the
// mode, so a refresh rate or a number left out would switch to another mode.
#include "platform_core_decisions/display_mode.h"

#include <gtest/gtest.h>

namespace {

using platform::DisplayMode;

TEST(DisplayMode, IsEqualOnlyWhenEveryFieldIs) {
  const DisplayMode mode{640, 480, 32, 8, 60, 3};
  EXPECT_TRUE(mode == (DisplayMode{640, 480, 32, 8, 60, 3}));
  EXPECT_FALSE(mode != (DisplayMode{640, 480, 32, 8, 60, 3}));
  struct Case {
    const char* field;
    DisplayMode other;
  };
  const Case cases[] = {
      {"width", DisplayMode{800, 480, 32, 8, 60, 3}},
      {"height", DisplayMode{640, 400, 32, 8, 60, 3}},
      {"bits per pixel", DisplayMode{640, 480, 16, 8, 60, 3}},
      {"bits per channel", DisplayMode{640, 480, 32, 10, 60, 3}},
      {"refresh rate", DisplayMode{640, 480, 32, 8, 75, 3}},
      {"index", DisplayMode{640, 480, 32, 8, 60, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_FALSE(mode == c.other);
    EXPECT_TRUE(mode != c.other);
  }
}

}  // namespace
