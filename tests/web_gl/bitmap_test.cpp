// 1-bit bitmaps unpacked as glBitmap reads them.
#include "platform_web_gl_logic/bitmap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks that packed 1-bit rows come out of UnpackBitmap as one value per pixel, and that
// BitmapOrigin finds the window pixel where a bitmap starts. Table cases give a size, an unpack
// layout and raw bytes; the test unpacks them and turns the result into text rows, so a failure
// prints as a picture. Aligned builds layouts for the table, and the remaining tests cover empty
// input and rounding.
struct UnpackCase {
  const char* name;
  int width, height;
  web_gl::BitmapUnpack unpack;
  std::vector<GLubyte> bits;
  std::vector<std::string> rows;  // bottom row first; '#' set, '.' clear
};

// Test failures name the case rather than dump its bytes.
void PrintTo(const UnpackCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Rows(const web_gl::BitmapImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    // Only 255 counts as set, so a pixel stored as 1 would print as '.' and fail the comparison.
    for (int x = 0; x < image.width; ++x) row += image.pixels[y * image.width + x] == 255 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Changes just these two settings and leaves the rest at the defaults of BitmapUnpack.
web_gl::BitmapUnpack Aligned(int alignment, bool lsbFirst = false) {
  web_gl::BitmapUnpack unpack;
  unpack.alignment = alignment;
  unpack.lsbFirst = lsbFirst;
  return unpack;
}

class UnpackBitmapTest : public testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackBitmapTest, GivesTheSetPixels) {
  const UnpackCase& c = GetParam();
  const web_gl::BitmapImage image = web_gl::UnpackBitmap(c.width, c.height, c.bits.data(), c.unpack);
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(Rows(image), c.rows);
}

// In the padded case the filler bytes are 0xFF: a reader that took byte 2 as the start of the
// second row would see set pixels instead of ".#.......".
INSTANTIATE_TEST_SUITE_P(
    Layouts, UnpackBitmapTest,
    testing::Values(
        UnpackCase{"MostSignificantBitLeftmost", 8, 1, Aligned(1), {0b10110001}, {"#.##...#"}},
        UnpackCase{"LeastSignificantBitFirst", 8, 1, Aligned(1, true), {0b10110001}, {"#...##.#"}},
        UnpackCase{"FirstRowInMemoryIsTheBottom", 3, 2, Aligned(1), {0b11100000, 0b01000000}, {"###", ".#."}},
        // 9 pixels need 2 bytes; with alignment 4 the next row starts at byte 4.
        UnpackCase{"RowsPaddedToTheAlignment", 9, 2, Aligned(4),
                   {0b10000000, 0b10000000, 0xFF, 0xFF, 0b01000000, 0b00000000, 0xFF, 0xFF},
                   {"#.......#", ".#......."}},
        UnpackCase{"RowsPackedAtAlignmentOne", 9, 2, Aligned(1), {0b10000000, 0b10000000, 0b01000000, 0b00000000},
                   {"#.......#", ".#......."}},
        UnpackCase{"TheDefaultAlignmentIsFour", 1, 2, web_gl::BitmapUnpack{}, {0x80, 0, 0, 0, 0x00, 0, 0, 0},
                   {"#", "."}}),
    [](const testing::TestParamInfo<UnpackCase>& info) { return std::string(info.param.name); });

TEST(UnpackBitmap, NothingToUnpackGivesNoPixels) {
  // All bits are set, so a pixel read in spite of a zero width or height would show.
  const GLubyte bits[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(web_gl::UnpackBitmap(8, 1, nullptr, web_gl::BitmapUnpack{}).pixels.empty());
  EXPECT_TRUE(web_gl::UnpackBitmap(0, 1, bits, web_gl::BitmapUnpack{}).pixels.empty());
  EXPECT_TRUE(web_gl::UnpackBitmap(8, 0, bits, web_gl::BitmapUnpack{}).pixels.empty());
}

TEST(BitmapOrigin, IsTheRasterPositionLessTheOriginRoundedDown) {
  EXPECT_EQ(web_gl::BitmapOrigin(59.7, 424.2, 0.0f, 0.0f).x, 59);
  EXPECT_EQ(web_gl::BitmapOrigin(59.7, 424.2, 0.0f, 0.0f).y, 424);
  // 10 - 2.5 is 7.5, rounded down to 7; subtracting the negative y origin moves up, 10 + 4 = 14.
  EXPECT_EQ(web_gl::BitmapOrigin(10.0, 10.0, 2.5f, -4.0f).x, 7);
  EXPECT_EQ(web_gl::BitmapOrigin(10.0, 10.0, 2.5f, -4.0f).y, 14);
  EXPECT_EQ(web_gl::BitmapOrigin(0.5, 0.5, 1.0f, 1.0f).x, -1);  // down, not toward zero
}

}  // namespace
