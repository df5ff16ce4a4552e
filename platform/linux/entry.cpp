// The process entry point on Linux: starts the Linux home, hands the
// command line to WinMain as the system's start-up code does on Windows, and
// stops the home whatever WinMain returns, which also puts the desktop's
// display mode back.
#include <string>

#include "home.h"
#include "platform/win32/module.h"
#include "platform/win32/windows.h"

int main(int argc, char** argv) {
  // The command line without the program's name, arguments joined by blanks.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  platform::Start();
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
  platform::Stop();
  return exitCode;
}
