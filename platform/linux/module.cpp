// The running program as a module: its handle and its executable's path.
#include "platform/win32/module.h"

#include <unistd.h>

#include <cstring>

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName != nullptr) return nullptr;
  // Any fixed non-null value: there is only the one module.
  return reinterpret_cast<HMODULE>(0x400000);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module != nullptr && module != GetModuleHandleA(nullptr)) return 0;
  if (fileName == nullptr || size == 0) return 0;
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  if (length <= 0 || static_cast<size_t>(length) >= sizeof(path)) return 0;
  const size_t copied = static_cast<size_t>(length) < size ? static_cast<size_t>(length) : size - 1;
  std::memcpy(fileName, path, copied);
  fileName[copied] = '\0';
  return static_cast<DWORD>(copied);
}
