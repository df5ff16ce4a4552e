// The screensaver's system conventions, one source per build: Windows'
// (host_windows.cpp) and XScreenSaver's (host_xscreensaver.cpp).
#pragma once

#include "saver/SaverRequest.h"

// What the command line (without the program's name) asks for, by this
// system's convention.
SaverRequest ReadSaverCommandLine(const char* cmdLine);

// The forms the command line accepts, for a refusal.
const char* SaverUsage();

// Tells the user `text`: in a box on Windows; under XScreenSaver in one line
// on standard error, since no box may open over a blanked or locked screen.
void TellSaverUser(const char* text, bool failure);
