// Handle values: identifiers from one counter that is never reused in the
// process, not even across a reset, so a stale handle of any kind fails to
// look up instead of reaching a newer object.
#pragma once

#include <cstdint>

namespace platform {

std::uintptr_t NextHandleId();

template <typename Handle>
Handle MakeHandle(std::uintptr_t id) {
  return reinterpret_cast<Handle>(id);
}
template <typename Handle>
std::uintptr_t HandleId(Handle h) {
  return reinterpret_cast<std::uintptr_t>(h);
}

}  // namespace platform
