// Pure decisions of the layer: pixel formats, virtual keys, message-box
// layouts. Nothing here calls SDL; SDL_keycode.h only names the keys.
#include "platform_decisions/decisions.h"

#include <cstdlib>
#include <tuple>

#include "platform/win32/message_box.h"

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

struct KeyCode {
  SDL_Keycode sdl;
  UINT vk;
};
// Keys outside the ranges handled in VirtualKeyFromSdl.
constexpr KeyCode kKeyCodes[] = {
    {SDLK_BACKSPACE, 0x08},     // VK_BACK
    {SDLK_TAB, 0x09},           // VK_TAB
    {SDLK_CLEAR, 0x0C},         // VK_CLEAR
    {SDLK_RETURN, 0x0D},        // VK_RETURN
    {SDLK_RETURN2, 0x0D},       // VK_RETURN
    {SDLK_KP_ENTER, 0x0D},      // VK_RETURN
    {SDLK_LSHIFT, 0x10},        // VK_SHIFT
    {SDLK_RSHIFT, 0x10},        // VK_SHIFT
    {SDLK_LCTRL, 0x11},         // VK_CONTROL
    {SDLK_RCTRL, 0x11},         // VK_CONTROL
    {SDLK_LALT, 0x12},          // VK_MENU
    {SDLK_RALT, 0x12},          // VK_MENU
    {SDLK_PAUSE, 0x13},         // VK_PAUSE
    {SDLK_CAPSLOCK, 0x14},      // VK_CAPITAL
    {SDLK_ESCAPE, 0x1B},        // VK_ESCAPE
    {SDLK_SPACE, 0x20},         // VK_SPACE
    {SDLK_PAGEUP, 0x21},        // VK_PRIOR
    {SDLK_PAGEDOWN, 0x22},      // VK_NEXT
    {SDLK_END, 0x23},           // VK_END
    {SDLK_HOME, 0x24},          // VK_HOME
    {SDLK_LEFT, 0x25},          // VK_LEFT
    {SDLK_UP, 0x26},            // VK_UP
    {SDLK_RIGHT, 0x27},         // VK_RIGHT
    {SDLK_DOWN, 0x28},          // VK_DOWN
    {SDLK_PRINTSCREEN, 0x2C},   // VK_SNAPSHOT
    {SDLK_INSERT, 0x2D},        // VK_INSERT
    {SDLK_DELETE, 0x2E},        // VK_DELETE
    {SDLK_LGUI, 0x5B},          // VK_LWIN
    {SDLK_RGUI, 0x5C},          // VK_RWIN
    {SDLK_APPLICATION, 0x5D},   // VK_APPS
    {SDLK_KP_0, 0x60},          // VK_NUMPAD0
    {SDLK_KP_MULTIPLY, 0x6A},   // VK_MULTIPLY
    {SDLK_KP_PLUS, 0x6B},       // VK_ADD
    {SDLK_KP_MINUS, 0x6D},      // VK_SUBTRACT
    {SDLK_KP_PERIOD, 0x6E},     // VK_DECIMAL
    {SDLK_KP_DIVIDE, 0x6F},     // VK_DIVIDE
    {SDLK_NUMLOCKCLEAR, 0x90},  // VK_NUMLOCK
    {SDLK_SCROLLLOCK, 0x91},    // VK_SCROLL
    // Punctuation at its US-layout place.
    {SDLK_SEMICOLON, 0xBA},     // VK_OEM_1
    {SDLK_EQUALS, 0xBB},        // VK_OEM_PLUS
    {SDLK_COMMA, 0xBC},         // VK_OEM_COMMA
    {SDLK_MINUS, 0xBD},         // VK_OEM_MINUS
    {SDLK_PERIOD, 0xBE},        // VK_OEM_PERIOD
    {SDLK_SLASH, 0xBF},         // VK_OEM_2
    {SDLK_BACKQUOTE, 0xC0},     // VK_OEM_3
    {SDLK_LEFTBRACKET, 0xDB},   // VK_OEM_4
    {SDLK_BACKSLASH, 0xDC},     // VK_OEM_5
    {SDLK_RIGHTBRACKET, 0xDD},  // VK_OEM_6
    {SDLK_QUOTE, 0xDE},         // VK_OEM_7
};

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

UINT VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= 'A' && key <= 'Z') return static_cast<UINT>(key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<UINT>(key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return 0x7C + static_cast<UINT>(key - SDLK_F13);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + static_cast<UINT>(key - SDLK_KP_1);
  for (const KeyCode& k : kKeyCodes) {
    if (k.sdl == key) return k.vk;
  }
  return 0;
}

BoxLayout MessageBoxLayout(UINT flags) {
  BoxLayout layout;
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
      layout.buttons = {{IDOK, "OK", true, false}, {IDCANCEL, "Cancel", false, true}};
      break;
    case MB_YESNO:
      layout.buttons = {{IDYES, "Yes", true, false}, {IDNO, "No", false, true}};
      break;
    default:  // MB_OK, and any button set the layer does not offer
      layout.buttons = {{IDOK, "OK", true, true}};
      break;
  }
  switch (flags & 0xF0) {
    case MB_ICONSTOP:
      layout.icon = BoxIcon::Error;
      break;
    case MB_ICONEXCLAMATION:
      layout.icon = BoxIcon::Warning;
      break;
    case MB_ICONQUESTION:
      layout.icon = BoxIcon::Question;
      break;
    default:  // MB_ICONINFORMATION, none
      layout.icon = BoxIcon::Information;
      break;
  }
  return layout;
}

}  // namespace platform
