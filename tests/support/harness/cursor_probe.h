// Whether the mouse cursor shows on the screen: the image the X server
// currently displays for the pointer (XFixes), read over a connection of the
// test's own. No X tool reports it, and screenshots never include it.
#pragma once

#include <optional>
#include <string>

namespace e2e {

// True if the cursor at the pointer's position has any visible pixel; empty
// if the display cannot be opened or lacks the XFixes extension.
std::optional<bool> CursorVisible(const std::string& display);

}  // namespace e2e
