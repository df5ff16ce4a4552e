// The process that shows a message box, and boxes that cannot be shown.
//
// SDL shows a box from a process of its own: on X11 it forks and the child
// draws the box; on Wayland the child runs zenity. The program waits inside
// SDL until that process ends. So that a close signal can take the box down
// at once, and so that no box outlives the program however it ends, every
// child forked while a box is shown records its pid where the signal
// handler can read it, dies with the program (PR_SET_PDEATHSIG), and leaves
// the close signals to their default action.
#pragma once

#include <string>

namespace platform {

// Marks the scope in which SDL shows a box.
class BoxShowing {
 public:
  BoxShowing();
  ~BoxShowing();
  BoxShowing(const BoxShowing&) = delete;
  BoxShowing& operator=(const BoxShowing&) = delete;
};

// Ends the process showing the box, if any. Safe in a signal handler.
void EndBoxProcess();

// One line on standard error: the box's caption and its text (line breaks
// become blanks) and `why` it was not shown or waited for.
void WriteBoxToStandardError(const char* caption, const char* text, const std::string& why);

}  // namespace platform
