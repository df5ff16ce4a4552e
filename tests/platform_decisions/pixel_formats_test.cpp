/*
 * Checks the pixel formats offered for a display depth and the choice of one of them for a
 * request. OfferedPixelFormats makes the list; ChoosePixelFormatFrom takes a list and a request
 * and answers with a place counted from 1, or 0 when no format fits, so the tests subtract 1
 * before they index the list. Some tests give the chooser the real list, others short hand-built
 * lists that set one rule of the choice against another.
 */
#include "platform_core_decisions/pixel_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ChoosePixelFormatFrom;
using platform::OfferedPixelFormats;

constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
constexpr DWORD kDouble = kWindowGl | PFD_DOUBLEBUFFER;

// The record starts zeroed, so the channel bits, the shifts and the layer type stay 0 here. A call
// that stops after depth describes a double-buffered window format without stencil, accumulation
// or auxiliary buffers.
PIXELFORMATDESCRIPTOR Pfd(BYTE colour, BYTE depth, BYTE stencil = 0, DWORD flags = kDouble, BYTE accum = 0,
                          BYTE aux = 0) {
  PIXELFORMATDESCRIPTOR f{};
  f.nSize = sizeof(f);
  f.nVersion = 1;
  f.dwFlags = flags;
  f.iPixelType = PFD_TYPE_RGBA;
  f.cColorBits = colour;
  f.cDepthBits = depth;
  f.cStencilBits = stencil;
  f.cAccumBits = accum;
  f.cAuxBuffers = aux;
  return f;
}

// The record the program fills before it asks for a format.
PIXELFORMATDESCRIPTOR ProgramRequest() {
  return Pfd(32, 16);
}

// The bits a channel covers in a pixel: 5 bits at shift 11 give 31 << 11 = 0xF800. A count of 0
// gives an empty mask whatever the shift, so a format without alpha overlaps nothing.
int Bits(BYTE count, BYTE shift) {
  return count == 0 ? 0 : ((1 << count) - 1) << shift;
}

TEST(OfferedPixelFormats, EveryFormatIsAWindowGlRgbaRecordWithConsistentChannels) {
  for (int displayBits : {32, 24, 16, 15, 0}) {
    SCOPED_TRACE("display bits " + std::to_string(displayBits));
    const auto formats = OfferedPixelFormats(displayBits);
    // With an empty list the loop below would pass without checking a thing.
    ASSERT_FALSE(formats.empty());
    for (const auto& f : formats) {
      EXPECT_EQ(f.nSize, 40);
      EXPECT_EQ(f.nVersion, 1);
      EXPECT_EQ(f.dwFlags & kWindowGl, kWindowGl);
      EXPECT_EQ(f.iPixelType, PFD_TYPE_RGBA);
      EXPECT_EQ(f.iLayerType, PFD_MAIN_PLANE);
      EXPECT_EQ(f.cColorBits, f.cRedBits + f.cGreenBits + f.cBlueBits) << "colour bits exclude alpha";
      const int red = Bits(f.cRedBits, f.cRedShift), green = Bits(f.cGreenBits, f.cGreenShift);
      const int blue = Bits(f.cBlueBits, f.cBlueShift), alpha = Bits(f.cAlphaBits, f.cAlphaShift);
      // No bit may belong to two channels. Each check adds one more channel to those already found
      // apart, so three checks cover all six pairs.
      EXPECT_EQ(red & green, 0);
      EXPECT_EQ((red | green) & blue, 0);
      EXPECT_EQ((red | green | blue) & alpha, 0);
    }
  }
}

TEST(OfferedPixelFormats, ChannelsFollowTheDisplayDepth) {
  struct Case {
    int displayBits;
    int red, green, blue, alpha;
  };
  // A depth of 0 gets the same channels as 32 and 24, and 15 gets the 5-6-5 layout of 16, which
  // has no alpha.
  const Case cases[] = {
      {32, 8, 8, 8, 8}, {24, 8, 8, 8, 8}, {0, 8, 8, 8, 8}, {16, 5, 6, 5, 0}, {15, 5, 6, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("display bits " + std::to_string(c.displayBits));
    for (const auto& f : OfferedPixelFormats(c.displayBits)) {
      EXPECT_EQ(f.cRedBits, c.red);
      EXPECT_EQ(f.cGreenBits, c.green);
      EXPECT_EQ(f.cBlueBits, c.blue);
      EXPECT_EQ(f.cAlphaBits, c.alpha);
    }
  }
  // In true colour the shifts lay a pixel out as 0xAARRGGBB. In high colour blue takes bits 0 to
  // 4, green 5 to 10 and red 11 to 15.
  const auto trueColour = OfferedPixelFormats(32).front();
  EXPECT_EQ(trueColour.cRedShift, 16);
  EXPECT_EQ(trueColour.cGreenShift, 8);
  EXPECT_EQ(trueColour.cBlueShift, 0);
  EXPECT_EQ(trueColour.cAlphaShift, 24);
  const auto highColour = OfferedPixelFormats(16).front();
  EXPECT_EQ(highColour.cRedShift, 11);
  EXPECT_EQ(highColour.cGreenShift, 5);
  EXPECT_EQ(highColour.cBlueShift, 0);
}

TEST(ChoosePixelFormat, TheProgramsRequestGetsADoubleBuffered16BitDepthFormat) {
  // The request asks for 32 colour bits, but alpha is not counted, so the lists hold 24 or 16.
  // Within one list the colour is the same throughout and cannot decide; depth and extras do.
  for (int displayBits : {32, 16}) {
    SCOPED_TRACE("display bits " + std::to_string(displayBits));
    const auto offered = OfferedPixelFormats(displayBits);
    const int index = ChoosePixelFormatFrom(offered, ProgramRequest());
    // An index of 0 would turn index - 1 into a huge size_t, so the range is asserted before the
    // list is read.
    ASSERT_GE(index, 1);
    ASSERT_LE(index, static_cast<int>(offered.size()));
    const auto& f = offered[static_cast<size_t>(index - 1)];
    EXPECT_TRUE(f.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_EQ(f.cDepthBits, 16);
    EXPECT_EQ(f.cStencilBits, 0);
    EXPECT_EQ(f.cAccumBits, 0);
    EXPECT_EQ(f.cAuxBuffers, 0);
  }
}

TEST(ChoosePixelFormat, OfferedFormatsCoverEachBufferingAndDepthRequest) {
  const auto offered = OfferedPixelFormats(32);
  struct Case {
    const char* name;
    PIXELFORMATDESCRIPTOR request;
    bool doubleBuffered;
    int depth, stencil;
  };
  // Double-buffered depth 24 comes with 8 stencil bits, so a request for depth 24 alone gets them
  // too. Depth 16 with stencil is raised to 24, because a requested stencil outweighs a closer
  // depth. No format reaches depth 32, so the nearest smaller one, 24, is taken.
  const Case cases[] = {
      {"double, depth 24", Pfd(32, 24), true, 24, 8},
      {"double, depth 24 and stencil", Pfd(32, 24, 8), true, 24, 8},
      {"double, depth 16 and stencil", Pfd(32, 16, 8), true, 24, 8},
      {"double, no depth", Pfd(32, 0), true, 0, 0},
      {"single, depth 24", Pfd(32, 24, 0, kWindowGl), false, 24, 0},
      {"single, depth 16", Pfd(32, 16, 0, kWindowGl), false, 16, 0},
      {"double, depth 32 gets the deepest", Pfd(32, 32), true, 24, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int index = ChoosePixelFormatFrom(offered, c.request);
    ASSERT_GE(index, 1);
    const auto& f = offered[static_cast<size_t>(index - 1)];
    EXPECT_EQ((f.dwFlags & PFD_DOUBLEBUFFER) != 0, c.doubleBuffered);
    EXPECT_EQ(f.cDepthBits, c.depth);
    EXPECT_EQ(f.cStencilBits, c.stencil);
  }
}

TEST(ChoosePixelFormat, ScoresColourThenDepthThenExtras) {
  struct Case {
    const char* name;
    std::vector<PIXELFORMATDESCRIPTOR> offered;
    PIXELFORMATDESCRIPTOR request;
    int expected;
  };
  // Most rows put the winner second, so always taking the first format would fail. For 20 colour
  // bits, 16 and 24 are both 4 away and the larger wins, yet 18, only 2 away, beats 24. For depth
  // 20, 32 beats the closer 16 because it is enough; when both are too small, as 0 and 16 are for
  // 24, the closer one wins.
  const Case cases[] = {
      {"exact colour", {Pfd(16, 16), Pfd(24, 16)}, Pfd(16, 16), 1},
      {"closest colour below", {Pfd(16, 16), Pfd(24, 16)}, Pfd(32, 16), 2},
      {"closest colour above", {Pfd(24, 16), Pfd(16, 16)}, Pfd(8, 16), 2},
      {"equally close: not fewer", {Pfd(16, 16), Pfd(24, 16)}, Pfd(20, 16), 2},
      {"closer below before farther above", {Pfd(24, 16), Pfd(18, 16)}, Pfd(20, 16), 2},
      {"colour before depth", {Pfd(16, 16), Pfd(24, 0)}, Pfd(24, 16), 2},
      {"enough depth before closer depth", {Pfd(24, 16), Pfd(24, 32)}, Pfd(24, 20), 2},
      {"closest of enough depths", {Pfd(24, 32), Pfd(24, 24)}, Pfd(24, 16), 2},
      {"closest of too small depths", {Pfd(24, 0), Pfd(24, 16)}, Pfd(24, 24), 2},
      {"requested stencil before closer depth", {Pfd(24, 16), Pfd(24, 24, 8)}, Pfd(24, 16, 8), 2},
      {"unrequested stencil avoided", {Pfd(24, 16, 8), Pfd(24, 16)}, Pfd(24, 16), 2},
      {"unrequested accumulation avoided", {Pfd(24, 16, 0, kDouble, 64), Pfd(24, 16)}, Pfd(24, 16), 2},
      {"unrequested aux buffers avoided", {Pfd(24, 16, 0, kDouble, 0, 2), Pfd(24, 16)}, Pfd(24, 16), 2},
      {"fewest extras", {Pfd(24, 16, 8, kDouble, 64), Pfd(24, 16, 8)}, Pfd(24, 16), 2},
      {"depth before extras", {Pfd(24, 24), Pfd(24, 16, 8)}, Pfd(24, 16), 2},
      {"equal formats: the first", {Pfd(24, 16), Pfd(24, 16)}, Pfd(24, 16), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChoosePixelFormatFrom(c.offered, c.request), c.expected);
  }
}

TEST(ChoosePixelFormat, NoneWhenNoFormatHasTheRequestedKindAndBuffering) {
  // Both requests start from one that the offered formats do satisfy and change a single property,
  // so an answer of 0 comes from that property.
  PIXELFORMATDESCRIPTOR colourIndex = ProgramRequest();
  colourIndex.iPixelType = PFD_TYPE_COLORINDEX;
  PIXELFORMATDESCRIPTOR toBitmap = ProgramRequest();
  toBitmap.dwFlags |= PFD_DRAW_TO_BITMAP;
  struct Case {
    const char* name;
    std::vector<PIXELFORMATDESCRIPTOR> offered;
    PIXELFORMATDESCRIPTOR request;
  };
  // Buffering has to match in both directions: a single-buffered request is not given a
  // double-buffered format either. The last two rows each take one required flag away from the
  // offered format.
  const Case cases[] = {
      {"nothing offered", {}, ProgramRequest()},
      {"colour-index request", OfferedPixelFormats(32), colourIndex},
      {"drawing to a bitmap", OfferedPixelFormats(32), toBitmap},
      {"double buffering requested, only single offered", {Pfd(24, 16, 0, kWindowGl)}, Pfd(32, 16)},
      {"single buffering requested, only double offered", {Pfd(24, 16)}, Pfd(32, 16, 0, kWindowGl)},
      {"no OpenGL", {Pfd(24, 16, 0, PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER)}, Pfd(32, 16)},
      {"not to a window", {Pfd(24, 16, 0, PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER)}, Pfd(32, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChoosePixelFormatFrom(c.offered, c.request), 0);
  }
}

}  // namespace
