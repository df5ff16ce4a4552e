/*
 * Prints through stdio, so a signal handler must not call it.
 */
#include "report.h"

#include <errno.h>

#include <cstdio>

namespace platform {

void ReportLine(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
  std::fflush(stderr);
}

}  // namespace platform
