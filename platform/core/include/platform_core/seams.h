// The calls a test has asked to fail (seam_types.h lists them). They live in
// the state (state.h), so a reset clears them; the program never links the
// test seams, so for it none fails. What a test controls otherwise it
// controls by replacing a source (sources.h).
#pragma once

#include <bitset>
#include <cstddef>
#include <functional>

#include "platform_core/seam_types.h"

namespace platform::seams {

struct Hooks {
  std::bitset<static_cast<size_t>(Call::Count)> failing;
  // Told of each call of the failable list as it is made, before it acts.
  std::function<void(Call)> onCall = [](Call) {};
};

// Tells the observer of the call, and whether a test asked it to fail.
bool Fails(Call call);

}  // namespace platform::seams
