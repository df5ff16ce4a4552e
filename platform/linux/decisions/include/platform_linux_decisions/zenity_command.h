// What zenity is asked to show for a message box, and what its exit code
// answers. Pure: no process is started here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_core_decisions/box_layout.h"

namespace platform {

// zenity's arguments (without the program's name) for a box of `layout`
// titled `caption` saying `text` exactly: no markup, no escapes, no
// wrapping. Empty when zenity has no dialog with these buttons.
std::vector<std::string> ZenityArguments(const BoxLayout& layout, const std::string& caption,
                                         const std::string& text);

// The button chosen, from the exit code of the zenity that showed the box:
// 0 is its OK button (the first, chosen by Return), 1 its Cancel button,
// Escape or a close (the button Escape chooses). Any other code is no
// answer: zenity failed. (GTK also ends with 1 when it cannot open its
// display; zenity is sent to the display SDL has just opened, so a 1 is
// taken for the answer it nearly always is.)
std::optional<int> ZenityAnswer(const BoxLayout& layout, int exitCode);

}  // namespace platform
