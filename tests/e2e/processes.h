// Other processes, as /proc shows them: what a program left running.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// The live (not zombie) children of `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent);

// Every live process running the executable at `path`.
std::vector<pid_t> ProcessesRunning(const std::string& path);

// The file a process's descriptor `fd` is open on ("/dev/null",
// "socket:[123]"), "" when it is closed or the process is gone.
std::string DescriptorTarget(pid_t pid, int fd);

}  // namespace e2e
