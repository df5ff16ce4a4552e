// Test seam for the font mapper. Linked by tests only.
#pragma once

#include <string>

namespace platform::testing {

// Every face then resolves to `file`; "" means the mapper finds no font, so
// wglUseFontBitmapsA fails and builds no lists.
void SetFontMapperResult(const std::string& file);
// Back to the real font mapper (fontconfig).
void UseRealFontMapper();

}  // namespace platform::testing
