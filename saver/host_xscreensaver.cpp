// The screensaver as an XScreenSaver hack: its window from
// $XSCREENSAVER_WINDOW or the options, its messages on standard error.
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "saver/SaverHost.h"

SaverRequest ReadSaverCommandLine(const char* cmdLine) {
  return ReadXScreenSaverArguments(SplitCommandLine(cmdLine), std::getenv("XSCREENSAVER_WINDOW"));
}

const char* SaverUsage() {
  return XScreenSaverUsage();
}

void TellSaverUser(const char* text, bool) {
  std::fprintf(stderr, "globe: %s\n", text);
  std::fflush(stderr);
}
