// The real message-box source (native.h's RealMessageBox), which the core's
// MessageBoxA calls: the page's modal dialog (#box in index.html) with the
// caption, the text, the icon the flags ask for and the buttons, Return
// choosing the default button and Escape the one Escape chooses on the desktop.
// The box yields to the browser until the dialog is answered, so the page stays
// alive meanwhile and nothing of the program runs.
#include <string>
#include <vector>

#include "page.h"
#include "platform_core/native.h"
#include "platform_core_decisions/box_layout.h"

namespace {

// The page's name for each icon (its #icon-... symbols).
const char* IconName(platform::BoxIcon icon) {
  switch (icon) {
    case platform::BoxIcon::Error:
      return "stop";
    case platform::BoxIcon::Warning:
      return "exclamation";
    case platform::BoxIcon::Question:
      return "question";
    case platform::BoxIcon::Information:
      break;
  }
  return "information";
}

}  // namespace

int platform::native::RealMessageBox(const MessageBoxCall& call) {
  const BoxLayout layout = MessageBoxLayout(call.flags);
  std::string labels;
  std::vector<int> ids;
  int returnIndex = 0;
  int escapeIndex = 0;
  for (const BoxButton& b : layout.buttons) {
    if (b.returnKey) returnIndex = static_cast<int>(ids.size());
    if (b.escapeKey) escapeIndex = static_cast<int>(ids.size());
    labels += b.label + '\n';
    ids.push_back(b.id);
  }
  return page_show_dialog(call.caption.c_str(), call.text.c_str(), IconName(layout.icon), labels.c_str(),
                          ids.data(), static_cast<int>(ids.size()), returnIndex, escapeIndex);
}
