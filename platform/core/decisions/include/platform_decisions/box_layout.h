// The buttons and icon of a message box from its MB_ flags: a pure decision,
// the same for every home's box, tested with a table.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

namespace platform {

enum class BoxIcon { Information, Question, Warning, Error };
struct BoxButton {
  int id;             // IDOK, IDYES, IDNO, IDCANCEL
  std::string label;  // "OK", "Yes", "No", "Cancel"
  bool returnKey;     // chosen by Return
  bool escapeKey;     // chosen by Escape
};
struct BoxLayout {
  std::vector<BoxButton> buttons;  // left to right
  BoxIcon icon;
};

// The buttons and icon of a message box with these MB_ flags.
BoxLayout MessageBoxLayout(UINT flags);

}  // namespace platform
