/*
 * Answers questions about other processes by reading their entries under /proc. ChildrenOf and
 * ProcessesRunning walk a list of process ids taken once by AllProcesses; a process may end during
 * the walk, and one whose entry can no longer be read is passed over. BoxCommand combines the
 * child search with the reading of command lines.
 */
#include "processes.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// State and parent from /proc/PID/stat: "pid (name) S ppid ..."; the name
// may hold blanks and parentheses, so it is skipped up to the last ')'.
bool ReadStat(pid_t pid, char* state, pid_t* parent) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  // Reading into a char skips the blank after the parenthesis. The result is false unless both
  // fields could be read.
  return static_cast<bool>(rest >> *state >> *parent);
}

std::vector<pid_t> AllProcesses() {
  std::vector<pid_t> pids;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    // /proc also holds entries such as "self" and "meminfo"; only names made entirely of digits
    // are process ids.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
      pids.push_back(std::stoi(name));
  }
  return pids;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (pid_t pid : AllProcesses()) {
    char state = 0;
    pid_t ppid = 0;
    // A zombie keeps its entry until its parent waits for it, so it has to be filtered out by
    // state.
    if (ReadStat(pid, &state, &ppid) && ppid == parent && state != 'Z') children.push_back(pid);
  }
  return children;
}

std::vector<pid_t> ProcessesRunning(const std::string& path, const std::string& argument) {
  std::error_code error;
  // The exe links compared below hold resolved paths, so symbolic links in path are resolved too.
  // A path that does not exist gives an empty result.
  const fs::path wanted = fs::canonical(path, error);
  std::vector<pid_t> found;
  if (error) return found;
  for (pid_t pid : AllProcesses()) {
    char state = 0;
    pid_t ppid = 0;
    std::error_code unreadable;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", unreadable);
    // The link cannot be read for kernel threads or, without the rights, for other users'
    // processes; those are skipped as not matching.
    if (unreadable || exe != wanted || !ReadStat(pid, &state, &ppid) || state == 'Z') continue;
    if (!argument.empty() && !HasArgument(CommandLine(pid), argument)) continue;
    found.push_back(pid);
  }
  return found;
}

std::string DescriptorTarget(pid_t pid, int fd) {
  std::error_code error;
  const fs::path target =
      fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
  return error ? "" : target.string();
}

std::vector<std::string> CommandLine(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> argv;
  // Each argument ends in a NUL byte, so splitting there keeps blanks and newlines inside
  // arguments, and empty arguments as well.
  for (std::string arg; std::getline(in, arg, '\0');) argv.push_back(arg);
  return argv;
}

std::vector<std::string> BoxCommand(pid_t program) {
  for (pid_t child : ChildrenOf(program)) {
    std::vector<std::string> argv = CommandLine(child);
    // Comparing only the file name accepts both "zenity" and a full path to it.
    if (!argv.empty() && fs::path(argv.front()).filename() == "zenity") return argv;
  }
  return {};
}

}  // namespace e2e
