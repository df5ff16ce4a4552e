// The buttons and icon of a message box from its MB_ flags, and its answer
// when the program is asked to close while it is open: pure decisions, the
// same for every home's box, tested with tables.
#pragma once

#include <optional>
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

// What a box with these MB_ flags answers when a request to close the
// program takes it down, or comes before it could be shown. A question (more
// than one button) asked while the program has no window comes before
// anything exists that a normal close could end: it gets no answer, and the
// program ends at once instead, as that close would have ended it. Any other
// box counts as dismissed and answers as Escape would.
std::optional<int> AnswerWhenClosing(UINT flags, bool programHasWindow);

}  // namespace platform
