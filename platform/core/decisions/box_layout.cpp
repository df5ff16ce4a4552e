// The buttons and icon of a message box, and its answer to a close.
#include "platform_core_decisions/box_layout.h"

#include "platform/win32/message_box.h"

namespace platform {

BoxLayout MessageBoxLayout(UINT flags) {
  BoxLayout layout;
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
      layout.buttons = {{IDOK, "OK", true, false}, {IDCANCEL, "Cancel", false, true}};
      break;
    case MB_YESNO:
      layout.buttons = {{IDYES, "Yes", true, false}, {IDNO, "No", false, true}};
      break;
    default:  // MB_OK, and any button set the layer does not offer
      layout.buttons = {{IDOK, "OK", true, true}};
      break;
  }
  switch (flags & 0xF0) {
    case MB_ICONSTOP:
      layout.icon = BoxIcon::Error;
      break;
    case MB_ICONEXCLAMATION:
      layout.icon = BoxIcon::Warning;
      break;
    case MB_ICONQUESTION:
      layout.icon = BoxIcon::Question;
      break;
    default:  // MB_ICONINFORMATION, none
      layout.icon = BoxIcon::Information;
      break;
  }
  return layout;
}

std::optional<int> AnswerWhenClosing(UINT flags, bool programHasWindow) {
  const BoxLayout layout = MessageBoxLayout(flags);
  if (layout.buttons.size() > 1 && !programHasWindow) return std::nullopt;
  for (const BoxButton& button : layout.buttons) {
    if (button.escapeKey) return button.id;
  }
  return layout.buttons.front().id;
}

}  // namespace platform
