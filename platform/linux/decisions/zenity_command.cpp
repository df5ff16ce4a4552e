#include "platform_linux_decisions/zenity_command.h"

namespace platform {
namespace {

const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Question:
      return "dialog-question";
    case BoxIcon::Warning:
      return "dialog-warning";
    case BoxIcon::Error:
      return "dialog-error";
    case BoxIcon::Information:
      break;
  }
  return "dialog-information";
}

// A one-button box is a message of its icon's kind, which also tells
// assistive technologies what it is.
const char* MessageKind(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Warning:
      return "--warning";
    case BoxIcon::Error:
      return "--error";
    case BoxIcon::Information:
    case BoxIcon::Question:
      break;
  }
  return "--info";
}

}  // namespace

std::vector<std::string> ZenityArguments(const BoxLayout& layout, const std::string& caption,
                                         const std::string& text) {
  std::vector<std::string> args;
  const std::vector<BoxButton>& buttons = layout.buttons;
  if (buttons.size() == 1) {
    args = {MessageKind(layout.icon), "--ok-label=" + buttons[0].label};
  } else if (buttons.size() == 2) {
    // zenity's OK button is the first, its Cancel button the second.
    args = {"--question", "--ok-label=" + buttons[0].label, "--cancel-label=" + buttons[1].label};
    if (buttons[1].returnKey) args.push_back("--default-cancel");
  } else {
    return {};
  }
  // "--name=value" throughout, so that a caption or text that begins with
  // a dash is never taken for an option.
  args.insert(args.end(), {std::string("--icon-name=") + IconName(layout.icon), "--title=" + caption,
                           "--text=" + text, "--no-markup", "--no-wrap"});
  return args;
}

std::optional<int> ZenityAnswer(const BoxLayout& layout, int exitCode) {
  if (layout.buttons.empty() || layout.buttons.size() > 2) return std::nullopt;
  if (exitCode == 0) return layout.buttons.front().id;
  if (exitCode != 1) return std::nullopt;
  for (const BoxButton& button : layout.buttons) {
    if (button.escapeKey) return button.id;
  }
  return layout.buttons.back().id;
}

}  // namespace platform
