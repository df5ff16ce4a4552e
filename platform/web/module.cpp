// The program's file: in the page, the program's script as the page loaded
// it (its URL).
#include <string>

#include "page.h"
#include "platform_core/native.h"

namespace platform::native {

std::string ProgramFile() {
  char file[2048];
  const int length = page_program_file(file, sizeof(file));
  if (length <= 0 || length >= static_cast<int>(sizeof(file)) - 1) return {};
  return std::string(file, static_cast<size_t>(length));
}

}  // namespace platform::native
