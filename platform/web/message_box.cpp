// Message boxes as the page's modal dialog (#box in index.html): the
// caption, the text, the icon the flags ask for and the buttons, Return
// choosing the default button and Escape the one Escape chooses on the
// desktop. MessageBoxA yields to the browser until the dialog is answered,
// so the page stays alive meanwhile and nothing of the program runs.
#include <string>
#include <vector>

#include "page.h"
#include "platform/win32/message_box.h"
#include "platform_decisions/decisions.h"
#include "platform_web_decisions/web_decisions.h"

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) {
  // A box without a caption is titled "Error".
  const char* title = caption != nullptr ? caption : "Error";
  const char* message = text != nullptr ? text : "";

  const platform::BoxLayout layout = platform::MessageBoxLayout(type);
  std::string labels;
  std::vector<int> ids;
  int returnIndex = 0;
  int escapeIndex = 0;
  for (const platform::BoxButton& b : layout.buttons) {
    if (b.returnKey) returnIndex = static_cast<int>(ids.size());
    if (b.escapeKey) escapeIndex = static_cast<int>(ids.size());
    labels += b.label + '\n';
    ids.push_back(b.id);
  }
  return page_show_dialog(title, message, platform::web::DialogIconName(type), labels.c_str(), ids.data(),
                          static_cast<int>(ids.size()), returnIndex, escapeIndex);
}
