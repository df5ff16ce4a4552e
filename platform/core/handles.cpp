#include "platform_core/handles.h"

namespace platform {

std::uintptr_t NextHandleId() {
  // Outside the state on purpose: handles stay unique across a reset, so a
  // window object still attached to an old handle is never found by a new
  // one. Starts well away from 0 and small integers, which callers may
  // confuse with handles.
  static std::uintptr_t last = 0x10000;
  return last += 4;
}

}  // namespace platform
