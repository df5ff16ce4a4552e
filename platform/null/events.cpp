// Events in the null home come only from the test, which posts or sends the
// messages itself: there is nothing to translate, and nothing can arrive
// while the program waits.
#include <cstdio>
#include <cstdlib>

#include "platform_core/native.h"

namespace platform::native {

void TranslatePendingEvents() {}

void RealWaitForEvents() {
  // WaitMessage with nothing waiting would wait for ever here. A test that
  // gets here meant to post the message it waits for (OnWaitMessage).
  std::fputs("null home: WaitMessage with nothing waiting, and no event can come\n", stderr);
  std::abort();
}

}  // namespace platform::native
