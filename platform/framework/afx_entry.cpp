// The program's entry point: the system's start-up code calls WinMain, which
// hands over to the framework.
#include "platform/afx.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  return AfxWinMain(instance, previous, commandLine, showCommand);
}
