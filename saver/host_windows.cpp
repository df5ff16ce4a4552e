// The screensaver as a Windows .scr: Windows' arguments, its messages in
// boxes.
#include "app/CommandLine.h"
#include "platform/win32.h"
#include "saver/SaverHost.h"

SaverRequest ReadSaverCommandLine(const char* cmdLine) {
  return ReadWindowsSaverArguments(SplitCommandLine(cmdLine));
}

const char* SaverUsage() {
  return WindowsSaverUsage();
}

void TellSaverUser(const char* text, bool failure) {
  ::MessageBoxA(nullptr, text, "Globe", MB_OK | (failure ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}
