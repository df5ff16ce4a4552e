// Message boxes in the desktop's own look: zenity, run in a process of its
// own on the display the home is connected to (GTK on X11 or on Wayland,
// as SDL's video driver is).
#pragma once

#include <optional>
#include <string>

#include "platform_core_decisions/box_layout.h"

namespace platform {

// Shows the box through zenity and waits for it; called while a box is
// being shown (box_process.h), so that the zenity process is the box
// process: a close signal ends it, and it dies with the program. Returns
// the button chosen, or nothing, with `why`, when zenity is not installed,
// could not be started, or ended without an answer (then the box is
// another's to show). A close signal also ends it without an answer.
std::optional<int> ShowZenityBox(const BoxLayout& layout, const char* caption, const char* text,
                                 std::string* why);

}  // namespace platform
