// The process entry point in the page: starts the layer, runs WinMain (whose
// loop yields to the browser and never returns while the program runs),
// stops the layer whatever WinMain returns, and lets the page say that the
// program has ended.
#include "page.h"
#include "platform/win32/module.h"
#include "platform/win32/windows.h"
#include "platform_core/lifetime.h"

int main() {
  char noArguments[] = "";
  platform::Start();
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
  platform::Stop();
  page_end(exitCode);
  return exitCode;
}
