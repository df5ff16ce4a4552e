// The process entry point on Linux: starts the layer, hands the
// command line to WinMain as the system's start-up code does on Windows, and
// stops the layer whatever WinMain returns, which also puts the desktop's
// display mode back.
#include <string>

#include "platform/win32/module.h"
#include "platform/win32/windows.h"
#include "platform_core/lifetime.h"

namespace {

// One argument as a Windows command line carries it: as it is when it has
// no blank or quote, otherwise in double quotes, with a quote escaped by a
// backslash and the backslashes before a quote (or the closing one) doubled,
// so that CommandLineToArgvW's rules give it back unchanged.
void AppendArgument(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

}  // namespace

int main(int argc, char** argv) {
  // The command line without the program's name.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    AppendArgument(commandLine, argv[i]);
  }
  platform::Start();
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
  platform::Stop();
  return exitCode;
}
