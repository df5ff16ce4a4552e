// Other processes, as /proc shows them: what a program left running.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// The live (not zombie) children of `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent);

// Every live process running the executable at `path`; with `argument`,
// only those that hold it among their arguments (other tests, running
// beside this one, run the same helpers for their own displays).
std::vector<pid_t> ProcessesRunning(const std::string& path, const std::string& argument = "");

// The file a process's descriptor `fd` is open on ("/dev/null",
// "socket:[123]"), "" when it is closed or the process is gone.
std::string DescriptorTarget(pid_t pid, int fd);

// The arguments a process was started with, its name first; empty when it
// is gone.
std::vector<std::string> CommandLine(pid_t pid);

// The command line of the zenity that `program` runs to show a box, empty
// when no child of it is zenity.
std::vector<std::string> BoxCommand(pid_t program);

// Whether `argv` holds `argument` exactly.
inline bool HasArgument(const std::vector<std::string>& argv, const std::string& argument) {
  for (const std::string& a : argv) {
    if (a == argument) return true;
  }
  return false;
}

}  // namespace e2e
