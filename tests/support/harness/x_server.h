// Starting an X server that picks a free display number itself and reports
// it (-displayfd): the one reader of that number for the harness's servers.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"

namespace e2e {

struct StartedXServer {
  ChildProcess server;
  std::string display;  // ":N", or "" when no number came
};

// Starts `argv`, which must make the server write its display number to
// descriptor 3 ("-displayfd", "3"), and waits up to `timeout` for the number
// and its newline: the server writes them once it accepts connections. The
// display stays "" when the server ends, closes the descriptor or writes
// something else first, or the time passes; the server is returned either
// way, for its caller to stop.
StartedXServer StartXServer(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

}  // namespace e2e
