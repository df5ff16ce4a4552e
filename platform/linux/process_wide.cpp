#include "process_wide.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <new>
#include <type_traits>

#include "platform_core/state.h"
#include "signal_disposition.h"

namespace platform {
namespace {

// Never destroyed before the process ends (nothing in it has a destructor),
// so a signal handler may reach it at any time.
struct ProcessWide {
  std::atomic<BoxProcessSlot*> boxSlot{nullptr};  // read by the close signal handler
  bool prepared = false;
  // The process that is forking, written just before each fork: the child's
  // parent, unless that parent is already gone.
  pid_t forkingProcess = 0;
  CloseSignalRecord closeSignals;
};
ProcessWide g_processWide;
static_assert(std::is_trivially_destructible_v<ProcessWide> &&
              std::atomic<BoxProcessSlot*>::is_always_lock_free);

void BeforeFork() {
  g_processWide.forkingProcess = getpid();
}

// In every child forked by this process, before it goes on with what it was
// forked for. Async-signal-safe calls only.
void InForkedChild() {
  const State* s = CurrentState();
  // The guardian must see the socket close when the program goes, not when
  // a child of it does.
  if (s != nullptr && s->home.guardianSocket >= 0) close(s->home.guardianSocket);
  BoxProcessSlot* slot = g_processWide.boxSlot.load();
  if (slot == nullptr || slot->showing.load() == 0) return;
  // The process showing a box. Close requests are for the program; this
  // child simply ends, and a broken pipe is its own business.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &fallback, nullptr);
  if (s != nullptr) RestoreSignal(SIGPIPE, s->home.brokenPipeBefore);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  slot->child.store(getpid());
  // A close that came between the fork and here, or a parent already gone
  // (the orphan goes to init or to a subreaper, such as a session manager).
  if (slot->endRequested.load() != 0 || getppid() != g_processWide.forkingProcess) _exit(1);
}

}  // namespace

void PrepareForForks() {
  if (g_processWide.prepared) return;
  g_processWide.prepared = true;
  void* page =
      mmap(nullptr, sizeof(BoxProcessSlot), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) g_processWide.boxSlot.store(new (page) BoxProcessSlot{});
  pthread_atfork(BeforeFork, nullptr, InForkedChild);
}

BoxProcessSlot* SharedBoxSlot() {
  return g_processWide.boxSlot.load();
}

CloseSignalRecord& ProcessCloseSignals() {
  return g_processWide.closeSignals;
}

}  // namespace platform
