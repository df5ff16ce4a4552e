// The null home shows no boxes: a box asked for while a test has not
// scripted the answers fails, as a box that cannot be shown does on Windows
// (0). Tests script them (platform_testing), as they do on every home.
#include "platform_core/native.h"

namespace platform {

int native::RealMessageBox(const MessageBoxCall&) {
  return 0;
}

}  // namespace platform
