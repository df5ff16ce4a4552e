/*
 * Constructor and destructor both write the slot through Store, which makes its page writable just
 * for the write.
 */
#include "import_hooks.h"

namespace {

void Store(void** slot, void* value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), slot, sizeof(*slot));
}

}  // namespace

// original_ is read from the slot before Store overwrites it.
ImportHook::ImportHook(void** slot, void* replacement) : slot_(slot), original_(*slot) {
  Store(slot_, replacement);
}

ImportHook::~ImportHook() {
  Store(slot_, original_);
}
