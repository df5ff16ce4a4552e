// Message boxes: MessageBoxA fills in what the caller left out and hands the
// box to the state's box source (sources.h), the home's real box unless a
// test replaced it. Every home shows boxes this way; only the box itself is
// the home's.
#include "platform/win32/message_box.h"
#include "platform_core/sources.h"
#include "platform_core/state.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A box without a caption is titled "Error"; one without a text is empty.
  return platform::state().sources.messageBox(platform::MessageBoxCall{
      text != nullptr ? text : "", caption != nullptr ? caption : "Error", type, owner});
}
