#include "platform_web_decisions/web_decisions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/keys.h"
#include "platform_core_decisions/glyph_metrics.h"

namespace {

using platform::HasInk;
using platform::web::EmPixelsForHeight;
using platform::web::GlyphBits;
using platform::web::VirtualKeyFromBrowser;

TEST(VirtualKeyFromBrowser, KeysAsTheBrowserReportsThem) {
  struct Case {
    const char* key;
    const char* code;
    UINT expected;
  };
  const Case cases[] = {
      // The program's own keys.
      {"Escape", "Escape", VK_ESCAPE},
      {"ArrowLeft", "ArrowLeft", VK_LEFT},
      {"ArrowUp", "ArrowUp", VK_UP},
      {"ArrowRight", "ArrowRight", VK_RIGHT},
      {"ArrowDown", "ArrowDown", VK_DOWN},
      // Letters follow the layout, in upper case whatever the shift state.
      {"a", "KeyA", 'A'},
      {"A", "KeyA", 'A'},
      {"z", "KeyY", 'Z'},  // a German layout's Z sits where US has Y
      {"q", "KeyA", 'Q'},  // a French layout's Q sits where US has A
      {"7", "Digit7", '7'},
      // A letter key that gives no Latin character keeps its place.
      {"\xD1\x84", "KeyA", 'A'},  // Cyrillic ef
      {"&", "Digit1", '1'},       // French layout, unshifted
      // Named keys by their place.
      {"Enter", "Enter", VK_RETURN},
      {"Enter", "NumpadEnter", VK_RETURN},
      {" ", "Space", VK_SPACE},
      {"Tab", "Tab", VK_TAB},
      {"Shift", "ShiftRight", VK_SHIFT},
      {"F1", "F1", VK_F1},
      {"F12", "F12", VK_F1 + 11},
      {"F24", "F24", VK_F1 + 23},
      // Numpad digits are their own keys, with NumLock on or off.
      {"4", "Numpad4", VK_NUMPAD0 + 4},
      {"ArrowLeft", "Numpad4", VK_NUMPAD0 + 4},
      {"0", "Numpad0", VK_NUMPAD0},
      // No virtual key.
      {"Unidentified", "", 0},
      {"Dead", "IntlBackslash", 0},
      {"F25", "F25", 0},
      {"F", "F", 'F'},
      {"", "Key", 0},
      {"", "Keyboard", 0},
      {"", "F0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.code);
    EXPECT_EQ(VirtualKeyFromBrowser(c.key, c.code), c.expected);
  }
}

TEST(EmPixelsForHeight, PositiveIsTheCellNegativeTheEmZeroTheDefaultCell) {
  // A face whose ascent and descent span 1.25 em (DejaVu Sans: 0.928 + 0.236).
  EXPECT_DOUBLE_EQ(EmPixelsForHeight(20, 1.0, 0.25), 16.0);
  EXPECT_DOUBLE_EQ(EmPixelsForHeight(-20, 1.0, 0.25), 20.0);
  EXPECT_DOUBLE_EQ(EmPixelsForHeight(0, 1.0, 0.25), 16.0 / 1.25);
  // A face that reports no metrics draws the cell as the em.
  EXPECT_DOUBLE_EQ(EmPixelsForHeight(20, 0.0, 0.0), 20.0);
}

TEST(GlyphBits, RowsBottomUpMostSignificantBitLeftmostHalfCoverageSets) {
  // 10 x 3: the top row has its first and last pixel, the middle row the
  // ninth at exactly half, the bottom row a pixel just under half.
  const int width = 10, rows = 3;
  std::vector<std::uint8_t> coverage(width * rows, 0);
  coverage[0] = 255;
  coverage[9] = 200;
  coverage[width + 8] = 128;
  coverage[2 * width + 3] = 127;
  const std::vector<std::uint8_t> bits = GlyphBits(coverage.data(), width, rows);
  // Two bytes a row, the bottom row first.
  const std::vector<std::uint8_t> expected = {
      0x00, 0x00,  // bottom: 127 stays clear
      0x00, 0x80,  // middle: pixel 8 is the first bit of the second byte
      0x80, 0x40,  // top: pixels 0 and 9
  };
  EXPECT_EQ(bits, expected);
  EXPECT_TRUE(HasInk(bits));
}

TEST(GlyphBits, AnEmptyOrBlankImageHasNoInk) {
  EXPECT_TRUE(GlyphBits(nullptr, 4, 4).empty());
  const std::vector<std::uint8_t> blank(16, 100);
  const auto bits = GlyphBits(blank.data(), 4, 4);
  EXPECT_EQ(bits.size(), 4u);
  EXPECT_FALSE(HasInk(bits));
}

}  // namespace
