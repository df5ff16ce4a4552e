// The overlay font's display lists as this system's wglUseFontBitmapsA and
// GL make them, and BuildGlyphLists' repair. Under Wine on Mesa the raw call
// loses the space's advance and reports GL_OUT_OF_MEMORY; the repair brings
// the advance back and leaves the other glyphs as they were.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "gl_window.h"
#include "scene/GlyphLists.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 64;
constexpr GLuint kFirst = 32;
constexpr GLuint kCount = 96;

void Note(const std::string& text) {
  std::printf("[ measured ] %s\n", text.c_str());
}

std::string Hex(GLenum value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%04x", value);
  return text;
}

void ClearErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// How far calling `list` moves the raster position.
float Advance(GLuint list) {
  glRasterPos2i(10, 20);
  glCallList(list);
  GLfloat position[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  return position[0] - 10;
}

// White pixels of the back buffer, one flag per pixel, rows from the bottom.
std::vector<bool> Ink() {
  std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<bool> ink(static_cast<size_t>(kWidth) * kHeight);
  for (size_t i = 0; i < ink.size(); ++i) ink[i] = rgb[i * 3] > 128;
  return ink;
}

// Runs of at least `wide` blank columns between the first and the last
// column with ink: the gaps between words.
int Gaps(const std::vector<bool>& ink, int wide) {
  std::vector<bool> column(kWidth, false);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) column[x] = column[x] || ink[static_cast<size_t>(y) * kWidth + x];
  }
  int first = 0, last = kWidth - 1;
  while (first < kWidth && !column[first]) ++first;
  while (last > first && !column[last]) --last;
  int gaps = 0, run = 0;
  for (int x = first; x <= last; ++x) {
    if (column[x]) {
      gaps += run >= wide;
      run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

class OverlayGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Ready()) << "no GL context on a Win32 window";
    // The overlay's font, as the program asks for it.
    font_ = CreateFontA(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Westminster");
    ASSERT_NE(font_, nullptr);
    previous_ = SelectObject(window_.Dc(), font_);
    base_ = glGenLists(kCount);
    ASSERT_NE(base_, 0u);
    glClearColor(0, 0, 0, 1);
    glColor3f(1, 1, 1);
  }
  void TearDown() override {
    if (base_ != 0) glDeleteLists(base_, kCount);
    SelectObject(window_.Dc(), previous_);
    if (font_ != nullptr) DeleteObject(font_);
  }

  // The pen's advance of the glyph's 1-bit image, as GDI gives it: what its
  // list must move. (For an antialiased font GGO_METRICS and GetCharWidth32A
  // give some glyphs a pixel more or less under Wine.)
  int Width(UINT code) const {
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics;
    if (GetGlyphOutlineA(window_.Dc(), code, GGO_BITMAP, &metrics, 0, nullptr, &identity) == GDI_ERROR)
      return -1;
    return metrics.gmCellIncX;
  }

  // Codes whose lists move the raster position by anything but their width.
  std::vector<UINT> Misplaced() const {
    std::vector<UINT> codes;
    for (GLuint i = 0; i < kCount; ++i) {
      if (Advance(base_ + i) != static_cast<float>(Width(kFirst + i))) codes.push_back(kFirst + i);
    }
    return codes;
  }

  std::vector<bool> Draw(const std::string& text) {
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(10, 20);
    glPushAttrib(GL_LIST_BIT);
    glListBase(base_ - kFirst);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
    return Ink();
  }

  GlWindow window_{kWidth, kHeight};
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  GLuint base_ = 0;
};

// The repair runs only on GL_OUT_OF_MEMORY, so that error must come whenever
// a glyph's list came out wrong, and the glyphs that did must be the ones
// without an image (the only ones the repair records again).
TEST_F(OverlayGlyphs, TheRawCallReportsOutOfMemoryWheneverAGlyphListComesOutWrong) {
  ClearErrors();
  ASSERT_TRUE(wglUseFontBitmapsA(window_.Dc(), kFirst, kCount, base_));
  const GLenum error = glGetError();
  const std::vector<UINT> wrong = Misplaced();
  std::string codes;
  for (UINT code : wrong) codes += " " + std::to_string(code);
  Note("wglUseFontBitmapsA left " + Hex(error) +
       "; lists without their advance:" + (codes.empty() ? " none" : codes));
  if (!wrong.empty()) {
    EXPECT_EQ(error, static_cast<GLenum>(GL_OUT_OF_MEMORY)) << "lost advances:" << codes;
  }
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (UINT code : wrong) {
    GLYPHMETRICS metrics;
    EXPECT_EQ(GetGlyphOutlineA(window_.Dc(), code, GGO_BITMAP, &metrics, 0, nullptr, &identity), 0u)
        << "code " << code << " has an image, which the repair does not record again";
  }
}

TEST_F(OverlayGlyphs, AfterBuildGlyphListsEveryGlyphAdvancesByItsWidth) {
  ClearErrors();
  ASSERT_TRUE(BuildGlyphLists(window_.Dc(), kFirst, kCount, base_));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the repair itself raises no error";
  EXPECT_EQ(Misplaced(), std::vector<UINT>{});
  EXPECT_GT(Width(' '), 3) << "a space of some width";
  EXPECT_EQ(Advance(base_), static_cast<float>(Width(' ')));
}

// The words of the overlay line stand apart, and the space itself draws
// nothing.
TEST_F(OverlayGlyphs, TheOverlayLineShowsItsWordsApart) {
  ASSERT_TRUE(BuildGlyphLists(window_.Dc(), kFirst, kCount, base_));
  const std::vector<bool> line = Draw("Frames per Second: 0   Krok: 0");
  int inked = 0;
  for (bool pixel : line) inked += pixel;
  EXPECT_GT(inked, 300) << "the line is drawn";
  // Frames | per | Second: | 0 | Krok: | 0
  EXPECT_EQ(Gaps(line, Width(' ') - 1), 5);
  const std::vector<bool> space = Draw(" ");
  EXPECT_EQ(std::count(space.begin(), space.end(), true), 0) << "the space draws nothing";
}

// Glyphs with an image come out of BuildGlyphLists exactly as the raw call
// makes them.
TEST_F(OverlayGlyphs, GlyphsWithAnImageDrawAsTheRawCallMakesThem) {
  ASSERT_TRUE(wglUseFontBitmapsA(window_.Dc(), kFirst, kCount, base_));
  const std::string word = "FramesperSecond:0Krok:0";
  const std::vector<bool> raw = Draw(word);
  ASSERT_TRUE(BuildGlyphLists(window_.Dc(), kFirst, kCount, base_));
  EXPECT_TRUE(Draw(word) == raw);
}

// The cause, in plain GL: while a list is compiled, a glBitmap without an
// image is dropped with its move; with an image, even an empty or a blank
// one, it is kept. Drawn at once, every form moves.
struct BitmapCase {
  const char* name;
  GLsizei width, height;
  bool image;
};

void PrintTo(const BitmapCase& c, std::ostream* out) {
  *out << c.name;
}

class BitmapsInLists : public ::testing::TestWithParam<BitmapCase> {
 protected:
  GlWindow window_{64, 64};
};

TEST_P(BitmapsInLists, KeepTheirMoveWhereTheGlSaysNoError) {
  ASSERT_TRUE(window_.Ready());
  const BitmapCase& c = GetParam();
  static const GLubyte kBlank[4] = {0, 0, 0, 0};
  const GLubyte* bits = c.image ? kBlank : nullptr;
  const GLuint list = glGenLists(1);
  ClearErrors();
  glNewList(list, GL_COMPILE);
  glBitmap(c.width, c.height, 0, 0, 7, 0, bits);
  glEndList();
  const GLenum error = glGetError();
  const float inList = Advance(list);
  glRasterPos2i(10, 20);
  glBitmap(c.width, c.height, 0, 0, 7, 0, bits);
  GLfloat position[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  Note(std::string(c.name) + ": compiled with " + Hex(error) + ", moves " + std::to_string(inList) +
       " in a list, " + std::to_string(position[0] - 10) + " drawn at once");
  EXPECT_EQ(position[0] - 10, 7) << "drawn at once it always moves";
  if (inList != 7) {
    EXPECT_EQ(error, static_cast<GLenum>(GL_OUT_OF_MEMORY)) << "a lost move is reported";
  }
  if (c.image) {
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(inList, 7) << "what the repair relies on";
  }
  glDeleteLists(list, 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, BitmapsInLists,
                         ::testing::Values(BitmapCase{"NoImage", 0, 0, false},
                                           BitmapCase{"EmptyImage", 0, 0, true},
                                           BitmapCase{"BlankPixel", 1, 1, true}),
                         [](const ::testing::TestParamInfo<BitmapCase>& info) { return info.param.name; });

}  // namespace
