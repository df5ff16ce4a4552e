// The running program as a module: its handle and its file, which in the
// page is the program's script.
#include <cstring>

#include "platform/win32/module.h"

namespace {
constexpr char kProgramFile[] = "globe.js";
}  // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName != nullptr) return nullptr;
  // Any fixed non-null value: there is only the one module.
  return reinterpret_cast<HMODULE>(0x400000);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module != nullptr && module != GetModuleHandleA(nullptr)) return 0;
  if (fileName == nullptr || size == 0) return 0;
  const size_t length = sizeof kProgramFile - 1;
  const size_t copied = length < size ? length : size - 1;
  std::memcpy(fileName, kProgramFile, copied);
  fileName[copied] = '\0';
  return static_cast<DWORD>(copied);
}
