// The program's file: the executable's path.
#include <unistd.h>

#include <string>

#include "platform_core/native.h"

namespace platform::native {

std::string ProgramFile() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  if (length <= 0 || static_cast<size_t>(length) >= sizeof(path)) return {};
  return std::string(path, static_cast<size_t>(length));
}

}  // namespace platform::native
