// Which kind of pixel of the program's picture a colour is: the one
// definition every pixel judge of the tests reads (pixel_kinds.json, which
// the browser suites read too). The figures come from that file through
// pixel_kinds_bounds.h, which the build makes from it.
#pragma once

namespace pixel_kinds {

enum class Kind {
  kBackground,  // the black around the globe
  kSea,         // pure blue
  kLand,        // from bright green at the coast to brown at the peaks
  kText,        // the white overlay
  kOther,       // a blend of sea and land along a coast
};

Kind Classify(int r, int g, int b);

}  // namespace pixel_kinds
