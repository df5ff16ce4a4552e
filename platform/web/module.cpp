// The program's file: in the page, the program's script.
#include <string>

#include "platform_core/native.h"

namespace platform::native {

std::string ProgramFile() {
  return "globe.js";
}

}  // namespace platform::native
