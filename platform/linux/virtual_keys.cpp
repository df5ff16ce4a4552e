// SDL's key codes as virtual-key codes. Nothing here calls SDL;
// SDL_keycode.h only names the keys.
#include "platform_linux/virtual_keys.h"

namespace platform {
namespace {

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

}  // namespace platform
