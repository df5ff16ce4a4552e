#include "box_process.h"

#include <errno.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "report.h"

namespace platform {
namespace {

// Shared with the forked children, so that a child can tell the parent's
// signal handler who it is.
struct SharedState {
  std::atomic<int> showing;
  std::atomic<int> endRequested;
  std::atomic<pid_t> child;
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

SharedState* g_shared = nullptr;

// In every child forked by this process, before it goes on with what it was
// forked for. Async-signal-safe calls only.
void InForkedChild() {
  // Close requests are for the program; its children simply end.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &fallback, nullptr);
  if (g_shared == nullptr || g_shared->showing.load() == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  g_shared->child.store(getpid());
  // A close that came between the fork and here, or a parent already gone.
  if (g_shared->endRequested.load() != 0 || getppid() == 1) _exit(1);
}

bool Prepare() {
  if (g_shared != nullptr) return true;
  void* page = mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return false;
  g_shared = new (page) SharedState{};
  pthread_atfork(nullptr, nullptr, InForkedChild);
  return true;
}

}  // namespace

BoxShowing::BoxShowing() {
  if (!Prepare()) return;
  g_shared->child.store(0);
  g_shared->endRequested.store(0);
  g_shared->showing.store(1);
}

BoxShowing::~BoxShowing() {
  if (g_shared == nullptr) return;
  g_shared->showing.store(0);
  g_shared->child.store(0);
}

void EndBoxProcess() {
  if (g_shared == nullptr || g_shared->showing.load() == 0) return;
  g_shared->endRequested.store(1);
  const pid_t child = g_shared->child.load();
  if (child > 0) kill(child, SIGKILL);
}

void WriteBoxToStandardError(const char* caption, const char* text, const std::string& why) {
  std::string line = std::string(caption) + ": " + text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  ReportLine(line + " [" + why + "]");
}

}  // namespace platform
