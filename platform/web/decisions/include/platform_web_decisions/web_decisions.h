// Pure decisions of the web home: no browser calls, no state, tested with
// tables in the Linux build (where the browser's inputs are only strings and
// numbers).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/types.h"

namespace platform::web {

// The virtual-key code of a key as the browser reports it: `key` is the
// layout's meaning (KeyboardEvent.key: "a", "Escape", ...), `code` the
// physical place (KeyboardEvent.code: "KeyA", "ArrowLeft", "Numpad4", ...).
// Letters and digits follow the layout, as virtual keys do; every other key
// is named by its place. 0 for keys without a virtual-key code.
UINT VirtualKeyFromBrowser(std::string_view key, std::string_view code);

// The em size in pixels that a logical font's height asks for, given the
// face's ascent and descent as fractions of its em: a positive height is the
// cell height (ascent plus descent), a negative one the character height
// (the em itself), 0 the default cell height of 16.
double EmPixelsForHeight(int height, double ascentPerEm, double descentPerEm);

// A glyph's coverage image (`rows` rows of `width` bytes, top row first, as a
// 2D canvas gives it) as glBitmap reads it: rows from bottom to top, each
// (width + 7) / 8 bytes, the most significant bit leftmost. A pixel is set
// where the coverage is at least half (128 of 255).
std::vector<std::uint8_t> GlyphBits(const std::uint8_t* coverage, int width, int rows);

}  // namespace platform::web
