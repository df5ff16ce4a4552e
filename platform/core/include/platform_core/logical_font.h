// A logical font as CreateFontA records it: the record behind a font handle,
// what the home renders glyphs from (native.h).
#pragma once

#include <string>

#include "platform/win32/types.h"

namespace platform {

struct LogicalFont {
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  DWORD charSet = 0;
  DWORD quality = 0;
  std::string face;
};

}  // namespace platform
