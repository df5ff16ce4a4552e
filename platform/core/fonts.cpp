// Logical fonts: records until a home builds glyphs from them.
//
// Escapement, orientation, underline, strike-out, precision and pitch are
// accepted and ignored: glyphs are always upright and plain. Width, weight,
// italic, character set and quality are recorded for the home's glyphs.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/gdi.h"
#include "platform_core/state.h"

namespace {

// Larger sizes are refused rather than rendered: a glyph of this size is
// already far beyond any screen.
constexpr int kMaxFontSize = 16384;
// GDI keeps at most 31 characters of a face name.
constexpr size_t kMaxFaceLength = 31;

}  // namespace

HFONT CreateFontA(int height, int width, int /*escapement*/, int /*orientation*/, int weight, DWORD italic,
                  DWORD /*underline*/, DWORD /*strikeOut*/, DWORD charSet, DWORD /*outPrecision*/,
                  DWORD /*clipPrecision*/, DWORD quality, DWORD /*pitchAndFamily*/, LPCSTR faceName) {
  if (height == INT_MIN || std::abs(height) > kMaxFontSize || width < 0 || width > kMaxFontSize ||
      weight < 0 || weight > 1000) {
    return nullptr;
  }
  std::uintptr_t id = platform::NextHandleId();
  platform::Font font;
  font.handle = platform::MakeHandle<HGDIOBJ>(id);
  font.logical.height = height;
  font.logical.width = width;
  font.logical.weight = weight;
  font.logical.italic = italic != 0;
  font.logical.charSet = charSet;
  font.logical.quality = quality;
  if (faceName != nullptr) font.logical.face = std::string(faceName).substr(0, kMaxFaceLength);
  platform::state().fonts[id] = font;
  return font.handle;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  platform::DeviceContext* dc = platform::FindDc(hdc);
  if (dc == nullptr || platform::FindFont(object) == nullptr) return nullptr;
  HGDIOBJ previous = dc->font;
  dc->font = object;
  return previous;
}

// A font still selected into a device context may be deleted: the context
// keeps only its handle, which then no longer finds a font, so glyphs built
// from that context come from the default font.
BOOL DeleteObject(HGDIOBJ object) {
  return object != nullptr && platform::state().fonts.erase(platform::HandleId(object)) != 0 ? TRUE : FALSE;
}
