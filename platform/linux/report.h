// The home's lines on standard error: "program: what", one line each, for
// failures that have no box to go to (no display, a box not shown, an X
// error nobody asked for, a lost connection to the display, the display
// guardian's troubles).
#pragma once

#include <string>

namespace platform {

void ReportLine(const std::string& what);

}  // namespace platform
