// The pixel formats offered and the choice among them.
#include "platform_core_decisions/pixel_formats.h"

#include <cstdlib>
#include <tuple>

namespace platform {
namespace {

constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
// Capabilities a request may ask for; an offered format must have each one
// that is asked for.
constexpr DWORD kCapabilities =
    PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;

struct Channels {
  BYTE red, redShift, green, greenShift, blue, blueShift, alpha, alphaShift;
};
// 0x00RRGGBB in a 32-bit pixel, alpha in the top byte.
constexpr Channels kTrueColour{8, 16, 8, 8, 8, 0, 8, 24};
// 0bRRRRRGGGGGGBBBBB in a 16-bit pixel, no alpha.
constexpr Channels kHighColour{5, 11, 6, 5, 5, 0, 0, 0};

PIXELFORMATDESCRIPTOR Format(const Channels& c, bool doubleBuffered, BYTE depth, BYTE stencil) {
  PIXELFORMATDESCRIPTOR f{};
  f.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  f.nVersion = 1;
  f.dwFlags = kWindowGl | (doubleBuffered ? PFD_DOUBLEBUFFER : 0);
  f.iPixelType = PFD_TYPE_RGBA;
  // cColorBits counts red, green and blue only, as the record defines it for
  // RGBA formats; alpha is reported in cAlphaBits. A request for 32 bits is
  // met by the 24-bit formats, the closest there are.
  f.cColorBits = static_cast<BYTE>(c.red + c.green + c.blue);
  f.cRedBits = c.red;
  f.cRedShift = c.redShift;
  f.cGreenBits = c.green;
  f.cGreenShift = c.greenShift;
  f.cBlueBits = c.blue;
  f.cBlueShift = c.blueShift;
  f.cAlphaBits = c.alpha;
  f.cAlphaShift = c.alphaShift;
  f.cDepthBits = depth;
  f.cStencilBits = stencil;
  f.iLayerType = PFD_MAIN_PLANE;
  return f;
}

int Distance(int a, int b) {
  return std::abs(a - b);
}

// Lower is better, compared member by member.
using Score = std::tuple<int, int, int, int, int, int>;

Score ScoreOf(const PIXELFORMATDESCRIPTOR& f, const PIXELFORMATDESCRIPTOR& r) {
  const int colourDistance = Distance(f.cColorBits, r.cColorBits);
  const int colourShort = f.cColorBits < r.cColorBits ? 1 : 0;
  const int depthShort = f.cDepthBits < r.cDepthBits ? 1 : 0;
  // Requested stencil, accumulation or auxiliary buffers that are missing or
  // too small: a format that has them beats a closer depth buffer.
  const int buffersShort =
      (f.cStencilBits < r.cStencilBits) + (f.cAccumBits < r.cAccumBits) + (f.cAuxBuffers < r.cAuxBuffers);
  const int depthDistance = Distance(f.cDepthBits, r.cDepthBits);
  const int extras = (r.cStencilBits == 0 && f.cStencilBits > 0) + (r.cAccumBits == 0 && f.cAccumBits > 0) +
                     (r.cAuxBuffers == 0 && f.cAuxBuffers > 0);
  return Score{colourDistance, colourShort, depthShort, buffersShort, depthDistance, extras};
}

bool Qualifies(const PIXELFORMATDESCRIPTOR& f, const PIXELFORMATDESCRIPTOR& r) {
  if ((f.dwFlags & kWindowGl) != kWindowGl) return false;
  if ((f.dwFlags & r.dwFlags & kCapabilities) != (r.dwFlags & kCapabilities)) return false;
  if (f.iPixelType != r.iPixelType) return false;
  return (f.dwFlags & PFD_DOUBLEBUFFER) == (r.dwFlags & PFD_DOUBLEBUFFER);
}

}  // namespace

std::vector<PIXELFORMATDESCRIPTOR> OfferedPixelFormats(int displayBitsPerPixel) {
  // Displays of 16 bits or fewer get 5/6/5 formats. Every other depth,
  // including an unknown one (0), gets true colour, which is what X servers
  // give today.
  const Channels& c = (displayBitsPerPixel > 0 && displayBitsPerPixel <= 16) ? kHighColour : kTrueColour;
  return {
      Format(c, true, 24, 8),   // 1: double buffered, depth 24, stencil 8
      Format(c, true, 16, 0),   // 2: double buffered, depth 16
      Format(c, true, 0, 0),    // 3: double buffered, no depth
      Format(c, false, 24, 0),  // 4: single buffered, depth 24
      Format(c, false, 16, 0),  // 5: single buffered, depth 16
  };
}

int ChoosePixelFormatFrom(const std::vector<PIXELFORMATDESCRIPTOR>& offered,
                          const PIXELFORMATDESCRIPTOR& request) {
  int best = 0;
  Score bestScore{};
  for (size_t i = 0; i < offered.size(); ++i) {
    if (!Qualifies(offered[i], request)) continue;
    const Score score = ScoreOf(offered[i], request);
    // Strictly better only: the first of equal formats wins.
    if (best == 0 || score < bestScore) {
      best = static_cast<int>(i) + 1;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace platform
