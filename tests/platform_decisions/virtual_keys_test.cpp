/*
 * Compares VirtualKeyFromSdl with a table of SDL key codes and the Windows virtual-key codes they
 * become, where 0 stands for a key that has none.
 */
#include "platform_linux_decisions/virtual_keys.h"

#include <gtest/gtest.h>

#include <ios>

namespace {

using platform::VirtualKeyFromSdl;

TEST(VirtualKeyFromSdl, MapsKeysToTheirVirtualKeyCodes) {
  struct Case {
    SDL_Keycode key;
    UINT vk;
  };
  // SDL gives letters their lower-case ASCII code, Windows the upper-case one: SDLK_a is 97 and
  // becomes 65, while 'A' stays 65. Left and right modifiers share one code, as do the two Enter
  // keys. SDLK_EXCLAIM is 33, which as a virtual key means Page Up, so passing ASCII codes through
  // unmapped would fail on that row.
  const Case cases[] = {
      {SDLK_ESCAPE, 27},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},
      {SDLK_SPACE, 32},
      {SDLK_TAB, 9},
      {SDLK_BACKSPACE, 8},
      {SDLK_a, 65},
      {SDLK_m, 77},
      {SDLK_z, 90},
      {'A', 65},
      {'Z', 90},
      {SDLK_0, 48},
      {SDLK_5, 53},
      {SDLK_9, 57},
      {SDLK_F1, 112},
      {SDLK_F10, 121},
      {SDLK_F12, 123},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},
      {SDLK_RALT, 18},
      {SDLK_HOME, 36},
      {SDLK_END, 35},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_INSERT, 45},
      {SDLK_DELETE, 46},
      {SDLK_KP_0, 96},
      {SDLK_KP_1, 97},
      {SDLK_KP_9, 105},
      {SDLK_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, 107},
      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, 111},
      {SDLK_CAPSLOCK, 20},
      {SDLK_PAUSE, 19},
      {SDLK_NUMLOCKCLEAR, 144},
      {SDLK_SEMICOLON, 186},
      {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},
      {SDLK_SLASH, 191},
      {SDLK_QUOTE, 222},
      // Keys without a virtual-key code.
      {SDLK_UNKNOWN, 0},
      {SDLK_AUDIOPLAY, 0},
      {SDLK_BRIGHTNESSUP, 0},
      {SDLK_EXCLAIM, 0},
  };
  for (const Case& c : cases) {
    // Hex suits SDL's codes for keys without a character, which have bit 30 set: SDLK_LEFT is
    // 0x40000050.
    EXPECT_EQ(VirtualKeyFromSdl(c.key), c.vk) << "SDL key 0x" << std::hex << c.key;
  }
}

}  // namespace
