// The running program as a module: its one handle, and its file as the home
// names it (native.h).
#include <cstring>
#include <string>

#include "platform/win32/module.h"
#include "platform_core/native.h"

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName != nullptr) return nullptr;
  // Any fixed non-null value: there is only the one module.
  return reinterpret_cast<HMODULE>(0x400000);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module != nullptr && module != GetModuleHandleA(nullptr)) return 0;
  if (fileName == nullptr || size == 0) return 0;
  const std::string path = platform::native::ProgramFile();
  if (path.empty()) return 0;
  const size_t copied = path.size() < size ? path.size() : size - 1;
  std::memcpy(fileName, path.data(), copied);
  fileName[copied] = '\0';
  return static_cast<DWORD>(copied);
}
