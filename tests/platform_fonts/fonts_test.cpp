// Logical fonts, the font mapper and glyph display lists, drawn on a real
// Mesa context and read back.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "platform_linux_glyphs/glyph_bitmaps.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

// Works through fonts in three stages that build on each other: records and selection on a device
// context without a window, then glyph bitmaps rendered in memory, then display lists drawn into
// an offscreen OpenGL window. The list tests share one window and context, while each test gets
// its own device context and 96 reserved list names. They follow one path: select a font, build
// lists for codes 32 to 127, draw text, read the pixels back and measure the ink. Tests of failing
// builds reuse that fixture and expect the reserved lists to draw nothing. State changed on the
// shared context has to be put back, because the next test inherits it.
const char kOverlayText[] = "Frames per Second: 0   Krok: 0";

// The positive height, 20, asks for a cell of that height, not a character size. Each call creates
// another font, so a caller that needs the handle later has to keep it.
HFONT CreateOverlayFont() {
  return CreateFontA(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Westminster");
}

// The sign of the height is passed on unchanged: -12 asks for characters of 12 pixels, 12 for a
// cell of 12.
HFONT CreatePlainFont(int height, int weight, const char* face) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face);
}

// A device context of the kind a window has, without a window.
HDC NewDc() {
  return platform::testing::CreateWindowlessDc();
}

// Ends the life of a context from NewDc; the handle is not to be used afterwards.
void Forget(HDC dc) {
  platform::testing::DeleteWindowlessDc(dc);
}

// ---------------------------------------------------------------------------
// Font records and selection.

class FontRecords : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::Reset(); }
};

TEST_F(FontRecords, CreateFontRecordsTheLogicalFont) {
  // Width 9 and italic differ from what CreateOverlayFont passes, so a record that dropped or
  // defaulted either of them would show.
  HFONT font = CreateFontA(20, 9, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Westminster");
  ASSERT_NE(font, nullptr);
  const auto record = platform::testing::FontRecord(font);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->height, 20);
  EXPECT_EQ(record->width, 9);
  EXPECT_EQ(record->weight, FW_BOLD);
  EXPECT_TRUE(record->italic);
  EXPECT_EQ(record->charSet, ANSI_CHARSET);
  EXPECT_EQ(record->quality, ANTIALIASED_QUALITY);
  EXPECT_EQ(record->face, "Westminster");
  // Compared while the first font still exists, so a handle freed and given out again cannot
  // confuse the result.
  EXPECT_NE(CreateOverlayFont(), font) << "each font gets a handle of its own";
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(FontRecords, AbsurdFontsAreRefused) {
  struct Case {
    int height, width, weight;
  };
  // Heights are tried with both signs because the sign only chooses the kind of height. INT_MIN
  // has no positive counterpart in an int, so simply negating it would overflow. Weight 1001 is
  // one above the top of the 0 to 1000 scale.
  for (Case c : {Case{100000, 0, FW_NORMAL}, Case{-100000, 0, FW_NORMAL}, Case{INT_MIN, 0, FW_NORMAL},
                 Case{20, -1, FW_NORMAL}, Case{20, 0, -1}, Case{20, 0, 1001}}) {
    EXPECT_EQ(
        CreateFontA(c.height, c.width, 0, 0, c.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "x"),
        nullptr)
        << "height " << c.height << " width " << c.width << " weight " << c.weight;
  }
}

TEST_F(FontRecords, SelectReturnsThePreviousSelection) {
  HDC dc = NewDc();
  HFONT first = CreateOverlayFont();
  HFONT second = CreatePlainFont(-12, FW_NORMAL, "DejaVu Sans");
  EXPECT_EQ(SelectObject(dc, first), nullptr) << "nothing was selected before";
  EXPECT_EQ(SelectObject(dc, second), first);
  EXPECT_EQ(platform::testing::SelectedFont(dc), second);

  // Null is the answer both for a first selection and for a failure, so the return value alone
  // cannot tell them apart. SelectedFont is asked afterwards to show that the failed calls left
  // the second font in place.
  HGDIOBJ unknown = platform::testing::UnusedHandle<HGDIOBJ>();
  EXPECT_EQ(SelectObject(dc, unknown), nullptr);
  EXPECT_EQ(SelectObject(platform::testing::UnusedHandle<HDC>(), first), nullptr);
  EXPECT_EQ(SelectObject(nullptr, first), nullptr);
  EXPECT_EQ(platform::testing::SelectedFont(dc), second) << "a failed selection keeps the old one";

  DeleteObject(first);
  DeleteObject(second);
  Forget(dc);
}

TEST_F(FontRecords, DeleteRemovesTheFontOnce) {
  HDC dc = NewDc();
  HFONT font = CreateOverlayFont();
  // Selected first, so the deletion meets a font that is in use; the later attempt to select the
  // same handle must then fail.
  SelectObject(dc, font);
  EXPECT_TRUE(DeleteObject(font)) << "a selected font may be deleted";
  EXPECT_FALSE(platform::testing::FontRecord(font).has_value());
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(SelectObject(dc, font), nullptr) << "a deleted font can no longer be selected";
  Forget(dc);
}

// ---------------------------------------------------------------------------
// The font mapper and the rendered glyphs, without OpenGL.

platform::FontFile Resolve(const std::string& face, int weight) {
  platform::FontFile file;
  // An EXPECT does not stop the function, so when nothing is found the caller still receives the
  // file and its own checks go on to use it.
  EXPECT_TRUE(platform::ResolveFontFile(face, weight, false, &file)) << face;
  return file;
}

// Counts the bits of whole bytes, including those that pad a row to a byte boundary, so the result
// equals the ink only while the padding is clear.
int InkBits(const platform::GlyphBitmap& g) {
  int n = 0;
  for (std::uint8_t byte : g.bits) n += __builtin_popcount(byte);
  return n;
}

TEST(FontMapper, MissingFaceResolvesToAnInstalledSubstitute) {
  platform::FontFile file = Resolve("Westminster", FW_BOLD);
  std::cout << "\"Westminster\" weight 700 -> " << file.path << " index " << file.index << "\n";
  // A path alone proves little; access confirms that the file exists and can be read by this
  // process.
  EXPECT_EQ(access(file.path.c_str(), R_OK), 0) << file.path;
  EXPECT_EQ(access(Resolve("", FW_NORMAL).path.c_str(), R_OK), 0) << "no face: the mapper's default";
}

// How far the left edge of the glyph's top row of ink stands right of the
// bottom row's: 0 for an upright 'H', about `xy` times its height slanted.
int LeftEdgeShift(const platform::GlyphBitmap& g) {
  // Rows are padded to whole bytes, with the leftmost pixel in the highest bit. A glyph 10 pixels
  // wide takes 2 bytes a row, and its pixel 9 is bit 0x40 of the second byte.
  const int rowBytes = (g.width + 7) / 8;
  auto left = [&](int row) {
    for (int x = 0; x < g.width; ++x) {
      if (g.bits[static_cast<size_t>(row) * rowBytes + x / 8] & (0x80 >> (x % 8))) return x;
    }
    // A row without ink gives -1, which would distort the difference; the measure suits letters
    // such as 'H' that have ink in both their top and bottom rows.
    return -1;
  };
  // The last stored row is the top of the glyph. If its ink starts at x 4 and the bottom row's at
  // x 1, the shift is 3, a slant to the right.
  return left(g.rows - 1) - left(0);  // rows run bottom to top
}

// The mapper's answer to a bold request is heavier, whether it finds a bold
// file or asks for a regular one to be emboldened. Both synthetic styles are
// then drawn from one regular file, so they run wherever the tests run: on a
// machine with only DejaVu every face has a bold file, and the mapper never
// asks for them.
TEST(FontMapper, BoldDrawsHeavierStrokes) {
  platform::GlyphSet normal, bold;
  ASSERT_TRUE(platform::RenderFontGlyphs(Resolve("Westminster", FW_NORMAL), 20, 'H', 1, &normal));
  ASSERT_TRUE(platform::RenderFontGlyphs(Resolve("Westminster", FW_BOLD), 20, 'H', 1, &bold));
  // Requires more than a tenth of extra ink, in whole numbers: 60 bits for the normal letter mean
  // a limit of 66, so the bold one needs at least 67.
  EXPECT_GT(InkBits(bold.glyphs[0]), InkBits(normal.glyphs[0]) * 11 / 10) << "bold through the mapper";

  // The mapper may itself have asked for a synthetic style, even for a normal weight. Clearing all
  // three fields gives a plain baseline from the same file, so later differences come only from
  // the style under test.
  platform::FontFile regular = Resolve("Westminster", FW_NORMAL);
  regular.embolden = false;
  regular.shear = false;
  regular.xy = 0.0;
  platform::GlyphSet plain;
  ASSERT_TRUE(platform::RenderFontGlyphs(regular, 20, 'H', 1, &plain));
  const platform::GlyphBitmap& upright = plain.glyphs[0];
  // Keeps the slant measurable. At 11 rows a slant of 0.2 shifts the edge by 2.2 pixels, more than
  // the 1.5 allowed below, so an upright letter cannot pass as a slanted one.
  ASSERT_GT(upright.rows, 10);
  ASSERT_EQ(LeftEdgeShift(upright), 0) << "an upright 'H' has vertical stems";

  struct Case {
    bool embolden, shear;
  };
  constexpr double kSlant = 0.2;  // the shear fontconfig asks for a synthetic oblique
  // Each style is drawn alone and then both together, so one that cancels or replaces the other is
  // noticed.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << regular.path << (c.embolden ? " emboldened" : "")
                                    << (c.shear ? " sheared" : ""));
    platform::FontFile file = regular;
    file.embolden = c.embolden;
    file.shear = c.shear;
    file.xy = c.shear ? kSlant : 0.0;
    platform::GlyphSet drawn;
    ASSERT_TRUE(platform::RenderFontGlyphs(file, 20, 'H', 1, &drawn));
    const platform::GlyphBitmap& g = drawn.glyphs[0];
    if (c.embolden) {
      EXPECT_GT(InkBits(g), InkBits(upright) * 11 / 10) << "heavier strokes";
    } else {
      // The tolerance is an integer division: 64 bits of ink allow a difference of 6 either way.
      EXPECT_NEAR(InkBits(g), InkBits(upright), InkBits(upright) / 10) << "a shear keeps the strokes' weight";
    }
    if (c.shear) {
      // The edge moves in whole pixels, hence the tolerance. For 14 rows the expected shift is
      // 2.8, so 2, 3 and 4 pass while 0 and 1 do not.
      EXPECT_NEAR(LeftEdgeShift(g), kSlant * g.rows, 1.5) << "slanted to the right";
    } else {
      EXPECT_EQ(LeftEdgeShift(g), 0) << "still upright";
    }
  }
}

// The same file is rendered with a positive, a negative and a zero height, so only the reading of
// the height differs. The cell heights may be one pixel off because ascent and descent are whole
// pixels. Zero is expected to give a cell of about 16.
TEST(FontMapper, HeightIsCellOrCharacterHeight) {
  platform::FontFile file = Resolve("Westminster", FW_BOLD);
  platform::GlyphSet cell20, em20, byDefault;
  ASSERT_TRUE(platform::RenderFontGlyphs(file, 20, 'A', 1, &cell20));
  ASSERT_TRUE(platform::RenderFontGlyphs(file, -20, 'A', 1, &em20));
  ASSERT_TRUE(platform::RenderFontGlyphs(file, 0, 'A', 1, &byDefault));
  EXPECT_NEAR(cell20.ascender + cell20.descender, 20, 1) << "positive: ascent plus descent";
  EXPECT_LT(cell20.emPixels, 20);
  EXPECT_EQ(em20.emPixels, 20) << "negative: the character height";
  EXPECT_NEAR(byDefault.ascender + byDefault.descender, 16, 1);
}

TEST(FontMapper, UnloadableFileIsRefused) {
  platform::FontFile file;
  // The path is set by hand without asking the mapper, so the refusal has to come from loading the
  // file.
  file.path = "/nonexistent/font.ttf";
  platform::GlyphSet glyphs;
  EXPECT_FALSE(platform::RenderFontGlyphs(file, 20, 32, 96, &glyphs));
}

// ---------------------------------------------------------------------------
// Display lists on a real context.

constexpr int kWidth = 512;
// Window, viewport, projection and read-back all use kWidth and kHeight; they must agree for one
// drawing unit to be one pixel.
constexpr int kHeight = 64;

// The bounds start inverted, so the first pixel found sets all four. They are inclusive: bottom 30
// and top 43 make 14 rows. Rows tests count first because the starting bounds mean nothing without
// ink.
struct Ink {
  int count = 0;
  int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;  // window pixels, y up
  int Rows() const { return count ? top - bottom + 1 : 0; }
};

// Holds the window and context in static members for the whole suite and renews the device
// context, list names and matrices for each test. Draw, Pixels and InkOf are meant to be used in
// that order: draw text, read the back buffer, measure it.
class GlyphLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to come before SDL_Init, which chooses the video driver. The offscreen driver needs no
    // display server, and the final 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Leaves context_ null; SetUp then fails each test with SDL's error instead of drawing without
    // a context.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // Display lists, glRasterPos and the matrix stack do not exist in a core profile. These
    // attributes only affect windows and contexts created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("fonts", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
  }
  static void TearDownTestSuite() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // The derived fixture is a suite of its own and runs this setup again on the same static
    // members. Without the reset, a failed second start would leave pointers to destroyed objects
    // that look usable.
    context_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

  void SetUp() override {
    platform::testing::Reset();
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    // Repeated for every test, since a test may leave the context detached. A fatal failure here
    // keeps the test body from running.
    ASSERT_EQ(SDL_GL_MakeCurrent(window_, context_), 0) << SDL_GetError();
    dc_ = NewDc();
    // Reserves 96 consecutive names whose lists are empty. Calling an empty list does nothing,
    // which is how a failed build can later be recognised.
    base_ = glGenLists(96);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left, so raster positions can be
    // compared directly with pixel coordinates.
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    // Bitmaps take the colour that was current when the raster position was set, so white has to
    // be in force before Draw calls glRasterPos2f.
    glColor3f(1, 1, 1);
    Clear();
  }

  void TearDown() override {
    // Undoes SetFontMapperResult, so a forced answer does not reach the next test.
    platform::testing::UseRealFontMapper();
    // Deleting lists needs a current context, and a test may have detached it.
    SDL_GL_MakeCurrent(window_, context_);
    glDeleteLists(base_, 96);
    Forget(dc_);
  }

  static void Clear() { glClear(GL_COLOR_BUFFER_BIT); }

  void SelectOverlayFont() { SelectObject(dc_, CreateOverlayFont()); }

  // Draws text with the lists from `base` on at (x, y) and returns the raster
  // position afterwards.
  static std::vector<float> Draw(const std::string& text, GLuint base, float x, float y) {
    glRasterPos2f(x, y);
    // The base is shifted so that character codes serve as list offsets: 'A', code 65, calls base
    // + 33. If base is below 32 the unsigned difference wraps, and adding the code brings it back.
    glListBase(base - 32);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    std::vector<float> pos(4);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos.data());
    return pos;
  }

  static std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
    glFinish();
    // Reads the back buffer, the default for a double-buffered context, so no swap is needed. Row
    // 0 is the bottom of the window. Four bytes a pixel fit the default pack alignment, so rows
    // follow each other without gaps.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  static Ink InkOf(const std::vector<std::uint8_t>& rgba) {
    Ink ink;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint8_t* p = &rgba[(y * kWidth + x) * 4];
        // Red below 128 counts as background. Anything brighter must be full white in all three
        // channels, so a pixel of value 200 fails the check instead of passing as ink.
        if (p[0] < 128) continue;
        EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "ink is white at " << x << "," << y;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::min(ink.bottom, y);
        ink.top = std::max(ink.top, y);
      }
    }
    return ink;
  }

  // Ink in the pixel row `y` of the framebuffer.
  static int InkInRow(const std::vector<std::uint8_t>& rgba, int y) {
    // Each comparison adds 0 or 1, so this counts the bright pixels of one row.
    int n = 0;
    for (int x = 0; x < kWidth; ++x) n += rgba[(y * kWidth + x) * 4] >= 128;
    return n;
  }

  static SDL_Window* window_;
  static SDL_GLContext context_;
  HDC dc_ = nullptr;
  GLuint base_ = 0;
};

SDL_Window* GlyphLists::window_ = nullptr;
SDL_GLContext GlyphLists::context_ = nullptr;

// Mesa reports reserved list names as lists, so a list is known to be built
// by what it does: every code's glyph moves the raster position.
TEST_F(GlyphLists, OneListPerCode) {
  SelectOverlayFont();
  // Reserved separately and left empty. If the build wrote a glyph outside its 96 names and into
  // this one, calling it would move the raster position.
  GLuint after = glGenLists(1);
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  for (GLuint i = 0; i < 96; ++i) {
    glRasterPos2f(0, 10);
    // Calls the list by its own name, independent of the list base that Draw sets.
    glCallList(base_ + i);
    float pos[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    EXPECT_GT(pos[0], 0) << "list for code " << 32 + i;
  }
  glRasterPos2f(0, 10);
  glCallList(after);
  float pos[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  EXPECT_EQ(pos[0], 0) << "no list past the last code";
  glDeleteLists(after, 1);
}

TEST_F(GlyphLists, OverlayLineIsDrawnAtTheRasterPositionAndAdvancesIt) {
  SelectOverlayFont();
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  const float x0 = 10, y0 = 30;
  std::vector<float> end = Draw(kOverlayText, base_, x0, y0);
  std::vector<std::uint8_t> image = Pixels();
  Ink ink = InkOf(image);

  ASSERT_GT(ink.count, 300);
  EXPECT_GE(ink.left, x0);
  // The three pixels leave room for the blank margin a letter may have on its left.
  EXPECT_LE(ink.left, x0 + 3) << "the text starts at the raster position";
  EXPECT_GE(ink.Rows(), 14);
  EXPECT_LE(ink.Rows(), 20) << "a band about one cell high";
  EXPECT_GT(ink.top, y0 + 10) << "capitals stand on the baseline";
  EXPECT_LT(ink.bottom, y0) << "'p' reaches below it";
  EXPECT_GE(ink.bottom, y0 - 5);
  EXPECT_EQ(end[1], y0) << "text advances along the baseline only";
  EXPECT_LE(ink.right, end[0]);

  // The whole line advances by the sum of the advances of its characters.
  float sum = 0;
  for (char c : std::string(kOverlayText)) {
    // Starting at x 0 makes the resulting raster position the advance itself. Small whole numbers
    // are exact in a float, so the sum can be compared for equality.
    float advance = Draw(std::string(1, c), base_, 0, 10)[0];
    EXPECT_GT(advance, 0) << c;
    EXPECT_EQ(advance, static_cast<int>(advance)) << "whole-pixel advances";
    sum += advance;
  }
  EXPECT_EQ(end[0], x0 + sum);
}

TEST_F(GlyphLists, SpaceDrawsNothingButAdvances) {
  SelectOverlayFont();
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  std::vector<float> end = Draw(" ", base_, 10, 30);
  EXPECT_EQ(InkOf(Pixels()).count, 0);
  // The line starts at x 10, so the space may advance by 3 to 10 pixels.
  EXPECT_GE(end[0], 10 + 3);
  EXPECT_LE(end[0], 10 + 10);
}

// GetGlyphOutlineA's size query agrees with the lists: the same advance for
// every code, no image for the space, an image of whole DWORD rows otherwise.
TEST_F(GlyphLists, GlyphOutlineSizeQueryMatchesTheLists) {
  SelectOverlayFont();
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  // Each pair is a fixed-point number with the fraction first, so {0, 1} is 1.0 and the matrix
  // leaves the glyph unchanged.
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (UINT code = 32; code < 128; ++code) {
    SCOPED_TRACE(code);
    GLYPHMETRICS metrics;
    // A zero size with a null buffer only asks for the bytes needed, but still fills in the
    // metrics.
    const DWORD size = GetGlyphOutlineA(dc_, code, GGO_BITMAP, &metrics, 0, nullptr, &identity);
    ASSERT_NE(size, GDI_ERROR);
    const float advance = Draw(std::string(1, static_cast<char>(code)), base_, 0, 10)[0];
    EXPECT_EQ(metrics.gmCellIncX, advance);
    EXPECT_EQ(metrics.gmCellIncY, 0);
    if (code == ' ') {
      EXPECT_EQ(size, 0u) << "the space has no image";
      // The black box is 1 by 1 although no bytes are needed, so the size cannot be worked out
      // from the box for a space.
      EXPECT_EQ(metrics.gmBlackBoxX, 1u);
      EXPECT_EQ(metrics.gmBlackBoxY, 1u);
    } else if (code != 127) {
      // Rows are rounded up to 32 bits: a box 10 wide and 13 high needs 4 bytes a row, 52 in all,
      // and one 33 wide needs 8 a row. Code 127 is left out here; only its advance is compared.
      EXPECT_EQ(size, metrics.gmBlackBoxY * ((metrics.gmBlackBoxX + 31) / 32 * 4));
      EXPECT_GT(size, 0u);
    }
  }
  GLYPHMETRICS metrics;
  EXPECT_EQ(GetGlyphOutlineA(platform::testing::UnusedHandle<HDC>(), 'A', GGO_BITMAP, &metrics, 0, nullptr,
                             &identity),
            GDI_ERROR);
}

// 'T' carries its bar at the top, 'L' its foot at the bottom: glyphs drawn
// upside down swap them.
TEST_F(GlyphLists, GlyphsAreUpright) {
  SelectOverlayFont();
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  for (char c : {'T', 'L'}) {
    Clear();
    Draw(std::string(1, c), base_, 10, 20);
    std::vector<std::uint8_t> image = Pixels();
    Ink ink = InkOf(image);
    // With at least five rows, the two top rows and the two bottom rows measured below cannot
    // overlap.
    ASSERT_GT(ink.Rows(), 4) << c;
    int top = InkInRow(image, ink.top) + InkInRow(image, ink.top - 1);
    int bottom = InkInRow(image, ink.bottom) + InkInRow(image, ink.bottom + 1);
    if (c == 'T') {
      // A bar is far wider than a stem, so the factor of two separates them clearly without
      // depending on the exact shape of the font.
      EXPECT_GT(top, 2 * bottom) << "T's bar is at the top";
    } else {
      EXPECT_GT(bottom, 2 * top) << "L's foot is at the bottom";
    }
    // The text was drawn at y 20, so the lowest row of ink lies exactly on the raster position.
    EXPECT_EQ(ink.bottom, 20) << c << " stands on the baseline";
  }
}

// The caller's unpack state neither changes the glyphs nor is changed.
TEST_F(GlyphLists, CallerUnpackStateIsKeptAndDoesNotAffectTheGlyphs) {
  SelectOverlayFont();
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  Draw(kOverlayText, base_, 10, 30);
  std::vector<std::uint8_t> expected = Pixels();

  // Every value differs from OpenGL's default, so a build that reset the state to the defaults
  // would be caught as surely as one that left its own settings behind.
  const GLint alignment = 8, rowLength = 7, skipRows = 2, skipPixels = 3;
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
  // The first set was built under the default state, this one under the altered state, so any
  // influence on the glyphs shows as a difference between the two pictures.
  GLuint other = glGenLists(96);
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, other));
  GLint value = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
  EXPECT_EQ(value, alignment);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &value);
  EXPECT_EQ(value, rowLength);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &value);
  EXPECT_EQ(value, skipRows);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &value);
  EXPECT_EQ(value, skipPixels);
  glGetIntegerv(GL_UNPACK_LSB_FIRST, &value);
  EXPECT_EQ(value, GL_TRUE);
  glGetIntegerv(GL_UNPACK_SWAP_BYTES, &value);
  EXPECT_EQ(value, GL_TRUE);

  Clear();
  Draw(kOverlayText, other, 10, 30);
  EXPECT_TRUE(Pixels() == expected);
  glDeleteLists(other, 96);
  // Back to OpenGL's defaults. The context is shared by the suite and SetUp does not touch the
  // unpack state, so leftovers would reach later tests.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
}

// A font deleted while selected leaves the context with the default font,
// exactly as if none had been selected.
TEST_F(GlyphLists, DeletedSelectionFallsBackToTheDefaultFont) {
  // The device context is new and has had no font selected, so these lists come from the default
  // font.
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  Draw(kOverlayText, base_, 10, 30);
  std::vector<std::uint8_t> byDefault = Pixels();
  // Without this check two blank pictures would compare equal and the test would pass without
  // proving anything.
  ASSERT_GT(InkOf(byDefault).count, 0);

  HFONT font = CreateOverlayFont();
  SelectObject(dc_, font);
  DeleteObject(font);
  GLuint other = glGenLists(96);
  ASSERT_TRUE(wglUseFontBitmapsA(dc_, 32, 96, other));
  Clear();
  Draw(kOverlayText, other, 10, 30);
  EXPECT_TRUE(Pixels() == byDefault);
  glDeleteLists(other, 96);
}

// Whenever the call fails, the lists stay empty: text drawn with them shows
// nothing and does not move the raster position.
class FailedGlyphLists : public GlyphLists {
 protected:
  // Makes the context current first, as one caller has detached it. A raster position still at 10
  // shows that no list held even a blank glyph with an advance, which a count of ink alone would
  // miss.
  void ExpectNothingDrawn() {
    SDL_GL_MakeCurrent(window_, context_);
    std::vector<float> end = Draw(kOverlayText, base_, 10, 30);
    EXPECT_EQ(InkOf(Pixels()).count, 0);
    EXPECT_EQ(end[0], 10);
  }
};

TEST_F(FailedGlyphLists, NoCurrentContext) {
  SelectOverlayFont();
  // The font is already selected and the context is detached only for the call, so the missing
  // context is the only reason to fail.
  ASSERT_EQ(SDL_GL_MakeCurrent(window_, nullptr), 0);
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  ExpectNothingDrawn();
}

TEST_F(FailedGlyphLists, FontMapperFindsNoFont) {
  SelectOverlayFont();
  platform::testing::SetFontMapperResult("");
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  ExpectNothingDrawn();
}

TEST_F(FailedGlyphLists, FontFileCannotBeLoaded) {
  SelectOverlayFont();
  // Here the mapper does give an answer, so the failure comes in the later step of opening the
  // file.
  platform::testing::SetFontMapperResult("/nonexistent/font.ttf");
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, 96, base_));
  ExpectNothingDrawn();
}

TEST_F(FailedGlyphLists, RefusedArguments) {
  EXPECT_FALSE(wglUseFontBitmapsA(platform::testing::UnusedHandle<HDC>(), 32, 96, base_))
      << "unknown device context";
  EXPECT_FALSE(wglUseFontBitmapsA(nullptr, 32, 96, base_));
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, 96, 0)) << "list 0 does not exist";
  // Added as unsigned numbers, 32 and UINT_MAX wrap to 31, so a check that only looks at the end
  // of the range could miss this.
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, UINT_MAX, base_)) << "codes past the limit";
  // Only 11 names remain from UINT_MAX - 10 up to the largest; 96 would wrap round to low names
  // that may belong to other lists.
  EXPECT_FALSE(wglUseFontBitmapsA(dc_, 32, 96, UINT_MAX - 10)) << "list names past the last one";
  ExpectNothingDrawn();
  // A count of zero is valid and succeeds, unlike the refused calls above.
  EXPECT_TRUE(wglUseFontBitmapsA(dc_, 32, 0, base_)) << "nothing to build";
}

}  // namespace
