/*
 * Reports each failable call to the observer, then answers from the failing set.
 */
#include "platform_core/seams.h"

#include "platform_core/state.h"

namespace platform::seams {

bool Fails(Call call) {
  Hooks& hooks = state().hooks;
  hooks.onCall(call);
  return hooks.failing.test(static_cast<size_t>(call));
}

}  // namespace platform::seams
