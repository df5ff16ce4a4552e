#include "box_process.h"

#include <signal.h>

#include "process_wide.h"
#include "report.h"

namespace platform {

// The slot is shared with the forked children (process_wide.h): the one
// atfork hook records the child there while a box is shown.
BoxShowing::BoxShowing() {
  BoxProcessSlot* slot = SharedBoxSlot();
  if (slot == nullptr) return;
  slot->child.store(0);
  slot->endRequested.store(0);
  slot->showing.store(1);
}

BoxShowing::~BoxShowing() {
  BoxProcessSlot* slot = SharedBoxSlot();
  if (slot == nullptr) return;
  slot->showing.store(0);
  slot->child.store(0);
}

void EndBoxProcess() {
  BoxProcessSlot* slot = SharedBoxSlot();
  if (slot == nullptr || slot->showing.load() == 0) return;
  slot->endRequested.store(1);
  const pid_t child = slot->child.load();
  if (child > 0) kill(child, SIGKILL);
}

void WriteBoxToStandardError(const char* caption, const char* text, const std::string& why) {
  std::string line = std::string(caption) + ": " + text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  ReportLine(line + " [" + why + "]");
}

}  // namespace platform
