// The harness's own readers: a misread screenshot or window list would make
// every scenario's verdict meaningless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "image.h"
#include "picture.h"
#include "x_display.h"

namespace e2e {
namespace {

std::string Pixels(const std::string& header, const std::string& rgb) {
  return header + rgb;
}

TEST(HarnessPpm, ReadsHeadersWithCommentsAndAnyWhitespace) {
  const std::string rgb = "\x01\x02\x03\x04\x05\x06";
  // The last header ends in a blank instead of a newline: the single separator after maxval may be
  // any whitespace character. The fourth puts two comments in a row and another one after a number
  // on the same line.
  for (const std::string header : {"P6\n2 1\n255\n", "P6\n# MFC OpenGL\n2 1\n255\n", "P6 2 1 255\n",
                                   "P6\n#a\n#b\n2\t1 # size\n255\n", "P6\n2\n1\n255 "}) {
    SCOPED_TRACE(header);
    const auto image = ParsePpm(Pixels(header, rgb));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->At(0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(image->At(1, 0), (Rgb{4, 5, 6}));
  }
}

TEST(HarnessPpm, PixelDataMayStartWithWhitespaceOrHashBytes) {
  // Only one separator byte follows maxval; what comes next is pixel data.
  const auto image = ParsePpm(std::string("P6\n1 2\n255\n") + "\n\n\n###");
  // The six bytes are exactly the two pixels of a 1x2 picture. A reader that skipped all
  // whitespace after 255 would swallow the first pixel, and one that still looked for comments
  // would drop the second; either would then be short of data.
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->At(0, 0), (Rgb{'\n', '\n', '\n'}));
  EXPECT_EQ(image->At(0, 1), (Rgb{'#', '#', '#'}));
}

TEST(HarnessPpm, RejectsWhatIsNotAComplete8BitP6) {
  // In order: no data, the wrong magic number, a maxval other than 255, 3 bytes where 2x2 pixels
  // need 12, a width of zero, a header that stops before the height, and one that stops right
  // after maxval without the separator.
  for (const std::string data : {"", "P3\n1 1\n255\n\x01\x02\x03", "P6\n1 1\n65535\n\x01\x02\x03\x04\x05\x06",
                                 "P6\n2 2\n255\n\x01\x02\x03", "P6\n0 1\n255\n", "P6\n1\n", "P6\n1 1\n255"}) {
    SCOPED_TRACE(data);
    EXPECT_FALSE(ParsePpm(data).has_value());
  }
}

TEST(HarnessPpm, EncodeThenParseGivesThePictureBack) {
  Image image;
  image.width = 3;
  image.height = 2;
  // The black pixel puts NUL bytes in the data, so the encoded string must be handled by its
  // length. The last pixel is made of bytes that would mean something in a header, and has to come
  // back unchanged.
  image.pixels = {{0, 0, 229}, {255, 255, 255}, {10, 35, 200}, {0, 0, 0}, {140, 70, 20}, {'#', '\n', ' '}};
  const auto back = ParsePpm(EncodePpm(image));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(*back == image);
}

TEST(HarnessTreeLine, ReadsIdTitleClassSizeAndAbsolutePosition) {
  struct Case {
    std::string line;
    std::string id, title, instance, windowClass;
    int width, height, x, y;
  };
  // Each line gives the size with a relative position, then the absolute position. The third case
  // tells the two apart: its relative position is -1,-1 and its absolute one 9,-1, so a parser
  // taking the wrong pair fails there. It also covers a window without a name and a negative
  // coordinate; the empty parentheses stand for a missing instance and class.
  const Case cases[] = {
      {R"(     0x200006 "MFC OpenGL": ("globe" "globe")  640x480+192+144  +192+144)", "0x200006",
       "MFC OpenGL", "globe", "globe", 640, 480, 192, 144},
      {R"(     0x600002 "Start FullScreen?": ()  317x100+353+222  +353+222)", "0x600002", "Start FullScreen?",
       "", "", 317, 100, 353, 222},
      {R"(        0x400003 (has no name): ()  1x1+-1+-1  +9+-1)", "0x400003", "", "", "", 1, 1, 9, -1},
      {R"(  0x800001 "xmessage": ("xmessage" "Xmessage")  182x56+0+0  +0+0)", "0x800001", "xmessage",
       "xmessage", "Xmessage", 182, 56, 0, 0},
      {R"(     0x800008 "Start FullScreen?": ("zenity" "Zenity")  360x120+332+324  +332+324)", "0x800008",
       "Start FullScreen?", "zenity", "Zenity", 360, 120, 332, 324},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto window = ParseTreeLine(c.line);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->id, c.id);
    EXPECT_EQ(window->title, c.title);
    EXPECT_EQ(window->instance, c.instance);
    EXPECT_EQ(window->windowClass, c.windowClass);
    EXPECT_EQ(window->width, c.width);
    EXPECT_EQ(window->height, c.height);
    EXPECT_EQ(window->x, c.x);
    EXPECT_EQ(window->y, c.y);
  }
  // Lines that surround the window entries in the same listing. The two root window lines hold an
  // id as well, so an id alone must not be enough to make a line count as a window.
  for (const std::string other :
       {"", "xwininfo: Window id: 0x50d (the root window) (has no name)",
        "  Root window id: 0x50d (the root window) (has no name)", "     1 child:"}) {
    EXPECT_FALSE(ParseTreeLine(other).has_value()) << other;
  }
}

TEST(HarnessPicture, ClassifiesTheProgramsColours) {
  struct Case {
    Rgb pixel;
    PixelKind kind;
  };
  // The land cases sit on or near the line from green to brown: (58, 177, 25) is its midpoint and
  // (117, 101, 53) lies just past the brown end. (139, 69, 19) is brown too but has too much red
  // for that line, and (0, 120, 60) has no red yet far too little green, so both are kOther.
  const Case cases[] = {
      {{0, 0, 0}, PixelKind::kBackground},  {{0, 0, 229}, PixelKind::kSea},
      {{0, 0, 230}, PixelKind::kSea},       {{5, 249, 2}, PixelKind::kLand},
      {{51, 187, 22}, PixelKind::kLand},    {{116, 99, 50}, PixelKind::kLand},
      {{117, 101, 53}, PixelKind::kLand},   {{58, 177, 25}, PixelKind::kLand},
      {{0, 115, 115}, PixelKind::kOther},   {{139, 69, 19}, PixelKind::kOther},
      {{255, 255, 255}, PixelKind::kText},  {{0, 120, 60}, PixelKind::kOther},
      {{128, 128, 128}, PixelKind::kOther}, {{200, 30, 30}, PixelKind::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classify(c.pixel), c.kind) << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b);
  }
}

TEST(HarnessPicture, FindsTheDiscBelowTheOverlayRows) {
  Image image;
  image.width = 40;
  image.height = 30;
  image.pixels.assign(40 * 30, Rgb{0, 0, 0});
  auto set = [&](int x, int y, Rgb c) { image.pixels[static_cast<size_t>(y) * 40 + x] = c; };
  set(5, 2, {255, 255, 255});  // overlay
  set(3, 3, {0, 250, 0});      // land above the limit row: ignored
  // A block of 16 columns by 8 rows, the left half sea and the right half land, so each kind
  // covers 8 * 8 = 64 pixels.
  for (int y = 12; y < 20; ++y) {
    for (int x = 10; x < 26; ++x) set(x, y, x < 18 ? Rgb{0, 0, 229} : Rgb{58, 177, 25});
  }
  // With the limit at row 10 the land pixel at (3, 3) stays out; if it counted, left and top would
  // both become 3.
  const auto disc = FindDisc(image, 10);
  ASSERT_TRUE(disc.has_value());
  EXPECT_EQ(disc->left, 10);
  EXPECT_EQ(disc->right, 26);
  EXPECT_EQ(disc->top, 12);
  EXPECT_EQ(disc->bottom, 20);
  EXPECT_DOUBLE_EQ(disc->CentreX(), 18.0);
  const Census census = Count(image, *disc);
  EXPECT_EQ(census.sea, 64);
  EXPECT_EQ(census.land, 64);
  // The block's last row is 19, so a search from row 20 finds only background.
  EXPECT_FALSE(FindDisc(image, 20).has_value());
}

TEST(HarnessPicture, FitsTheDiscThroughMountainsOnItsLimb) {
  Image image;
  image.width = 320;
  image.height = 240;
  image.pixels.assign(static_cast<size_t>(320) * 240, Rgb{0, 0, 0});
  const double cx = 150.5, cy = 130.0, r = 60.0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      // A range 6 px high along a tenth of the outline, on the left.
      const bool mountain = dx < 0 && std::abs(dy) < 18 && d < r + 6;
      if (d < r) image.pixels[static_cast<size_t>(y) * 320 + x] = {0, 0, 229};
      if (mountain && d >= r) image.pixels[static_cast<size_t>(y) * 320 + x] = {116, 99, 50};
    }
  }
  // The circle covers rows 70 to 189, and leaving out 15 % at each end keeps 84 of them. The
  // mountains widen the 36 rows within 18 px of the centre, fewer than half, so the medians still
  // fall on undisturbed rows. They lie left of the columns used for centre_y and do not touch it.
  const auto disc = FitDisc(image, 10);
  ASSERT_TRUE(disc.has_value());
  EXPECT_NEAR(disc->centre_x, cx, 0.6);
  EXPECT_NEAR(disc->centre_y, cy, 0.6);
  EXPECT_NEAR(disc->radius, r, 0.6);
  // The bounding box alone is pulled 3 px towards the mountains.
  EXPECT_NEAR(disc->bounds.CentreX(), cx - 3, 0.6);
  // The circle ends at row 189, so from row 200 down there is nothing to fit.
  EXPECT_FALSE(FitDisc(image, 200).has_value()) << "nothing below row 200";
}

}  // namespace
}  // namespace e2e
