#include "platform_web_decisions/web_decisions.h"

namespace platform::web {
namespace {

struct NamedKey {
  std::string_view code;
  UINT key;
};

// Keys by their place, outside the ranges handled in VirtualKeyFromBrowser.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 0x08},     // VK_BACK
    {"Tab", 0x09},           // VK_TAB
    {"Enter", 0x0D},         // VK_RETURN
    {"NumpadEnter", 0x0D},   // VK_RETURN
    {"ShiftLeft", 0x10},     // VK_SHIFT
    {"ShiftRight", 0x10},    // VK_SHIFT
    {"ControlLeft", 0x11},   // VK_CONTROL
    {"ControlRight", 0x11},  // VK_CONTROL
    {"AltLeft", 0x12},       // VK_MENU
    {"AltRight", 0x12},      // VK_MENU
    {"Pause", 0x13},         // VK_PAUSE
    {"CapsLock", 0x14},      // VK_CAPITAL
    {"Escape", 0x1B},        // VK_ESCAPE
    {"Space", 0x20},         // VK_SPACE
    {"PageUp", 0x21},        // VK_PRIOR
    {"PageDown", 0x22},      // VK_NEXT
    {"End", 0x23},           // VK_END
    {"Home", 0x24},          // VK_HOME
    {"ArrowLeft", 0x25},     // VK_LEFT
    {"ArrowUp", 0x26},       // VK_UP
    {"ArrowRight", 0x27},    // VK_RIGHT
    {"ArrowDown", 0x28},     // VK_DOWN
    {"PrintScreen", 0x2C},   // VK_SNAPSHOT
    {"Insert", 0x2D},        // VK_INSERT
    {"Delete", 0x2E},        // VK_DELETE
    {"MetaLeft", 0x5B},      // VK_LWIN
    {"MetaRight", 0x5C},     // VK_RWIN
    {"ContextMenu", 0x5D},   // VK_APPS
    {"NumpadMultiply", 0x6A},
    {"NumpadAdd", 0x6B},
    {"NumpadSubtract", 0x6D},
    {"NumpadDecimal", 0x6E},
    {"NumpadDivide", 0x6F},
    {"NumLock", 0x90},
    {"ScrollLock", 0x91},
    // Punctuation at its US-layout place.
    {"Semicolon", 0xBA},     // VK_OEM_1
    {"Equal", 0xBB},         // VK_OEM_PLUS
    {"Comma", 0xBC},         // VK_OEM_COMMA
    {"Minus", 0xBD},         // VK_OEM_MINUS
    {"Period", 0xBE},        // VK_OEM_PERIOD
    {"Slash", 0xBF},         // VK_OEM_2
    {"Backquote", 0xC0},     // VK_OEM_3
    {"BracketLeft", 0xDB},   // VK_OEM_4
    {"Backslash", 0xDC},     // VK_OEM_5
    {"BracketRight", 0xDD},  // VK_OEM_6
    {"Quote", 0xDE},         // VK_OEM_7
};

constexpr int kDefaultCellHeight = 16;

// "F1".."F24" and "Numpad0".."Numpad9": the number after the prefix, or -1.
int NumberAfter(std::string_view text, std::string_view prefix) {
  if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) return -1;
  int n = 0;
  for (char c : text.substr(prefix.size())) {
    if (c < '0' || c > '9' || n > 99) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

UINT VirtualKeyFromBrowser(std::string_view key, std::string_view code) {
  // Numpad digits are keys of their own, whatever NumLock makes of them.
  const int numpad = NumberAfter(code, "Numpad");
  if (numpad >= 0 && numpad <= 9) return 0x60 + static_cast<UINT>(numpad);  // VK_NUMPAD0..9
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<UINT>(c);
  }
  const int function = NumberAfter(code, "F");
  if (function >= 1 && function <= 24) return 0x70 + static_cast<UINT>(function - 1);  // VK_F1..VK_F24
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) return named.key;
  }
  // A letter or digit the layout gives no Latin character: its place.
  const int digit = NumberAfter(code, "Digit");
  if (digit >= 0 && digit <= 9) return static_cast<UINT>('0' + digit);
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<UINT>(code[3]);
  }
  return 0;
}

double EmPixelsForHeight(int height, double ascentPerEm, double descentPerEm) {
  if (height < 0) return -static_cast<double>(height);
  const double cell = height == 0 ? kDefaultCellHeight : height;
  const double cellPerEm = ascentPerEm + descentPerEm;
  return cellPerEm > 0 ? cell / cellPerEm : cell;
}

std::vector<std::uint8_t> GlyphBits(const std::uint8_t* coverage, int width, int rows) {
  if (coverage == nullptr || width <= 0 || rows <= 0) return {};
  const int rowBytes = (width + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<size_t>(rowBytes) * rows, 0);
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* src = coverage + static_cast<size_t>(r) * width;
    std::uint8_t* dst = &bits[static_cast<size_t>(rows - 1 - r) * rowBytes];
    for (int x = 0; x < width; ++x) {
      if (src[x] >= 128) dst[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return bits;
}

}  // namespace platform::web
