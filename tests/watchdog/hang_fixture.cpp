// The commands the watchdog's tests run under it, one per way a test ends:
//   hang_fixture pass     a line on each stream, then exit code 3
//   hang_fixture crash    a line, then killed by SIGABRT
//   hang_fixture hang     a child and a second thread, then all wait forever
//   hang_fixture linger   GoogleTest's summary and exit code 0, leaving a
//                         child in a session of its own on standard output
//   hang_fixture stuck    GoogleTest's summary, then an exit that never ends
//                         (a handler registered with atexit waits)
// Every process says "fixture: pid N" first, so that a test can check it is
// gone afterwards. The functions that wait are never inlined or merged: a test finds
// their names in the watchdog's stacks.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void SayPid() {
  std::printf("fixture: pid %d\n", static_cast<int>(getpid()));
  std::fflush(stdout);
}

[[noreturn]] __attribute__((noipa)) void ChildWaitsForever() {
  for (;;) pause();
}

[[noreturn]] __attribute__((noipa)) void SecondThreadWaitsForever() {
  for (;;) pause();
}

[[noreturn]] __attribute__((noipa)) void MainThreadWaitsForever() {
  for (;;) pause();
}

[[noreturn]] __attribute__((noipa)) void ChildHoldsTheOutput() {
  for (;;) pause();
}

__attribute__((noipa)) void WaitsForeverAtExit() {
  for (;;) pause();
}

// A child that has said its pid before the parent goes on.
template <typename Body>
void StartChild(Body body) {
  int ready[2];
  if (pipe(ready) != 0) std::exit(2);
  if (fork() == 0) {
    close(ready[0]);
    SayPid();
    close(ready[1]);
    body();
  }
  close(ready[1]);
  char byte;
  while (read(ready[0], &byte, 1) > 0) {
  }
  close(ready[0]);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  SayPid();
  if (std::strcmp(mode, "pass") == 0) {
    std::printf("fixture: to standard output\n");
    std::fflush(stdout);
    std::fprintf(stderr, "fixture: to standard error\n");
    return 3;
  }
  if (std::strcmp(mode, "crash") == 0) {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    std::abort();
  }
  if (std::strcmp(mode, "hang") == 0) {
    StartChild([] { ChildWaitsForever(); });
    std::thread second([] { SecondThreadWaitsForever(); });
    std::printf("fixture: waiting\n");
    std::fflush(stdout);
    MainThreadWaitsForever();
  }
  if (std::strcmp(mode, "linger") == 0) {
    StartChild([] {
      setsid();
      ChildHoldsTheOutput();
    });
    std::printf("[  PASSED  ] 1 test.\n");
    return 0;
  }
  if (std::strcmp(mode, "stuck") == 0) {
    std::atexit(WaitsForeverAtExit);
    std::printf("[  PASSED  ] 1 test.\n");
    std::fflush(stdout);
    return 0;
  }
  std::fprintf(stderr, "usage: hang_fixture pass|crash|hang|linger|stuck\n");
  return 2;
}
