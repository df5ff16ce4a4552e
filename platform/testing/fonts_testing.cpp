/*
 * Swaps the font file hook between a fixed answer for every request and an empty hook.
 */
#include "platform_testing/fonts_testing.h"

#include "seams.h"

namespace platform::testing {

void SetFontMapperResult(const std::string& file) {
  seams::hooks().fontFile = [file](const std::string&, int) { return file; };
}

void UseRealFontMapper() {
  seams::hooks().fontFile = nullptr;
}

}  // namespace platform::testing
