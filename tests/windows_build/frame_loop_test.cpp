// The frame-loop cases (tests/support/frame_loop_cases.cpp) on the system's
// own message queue, with the clocks, WaitMessage and the start-up question
// replaced through the import table (import_hooks.h).
#include <utility>

#include "frame_loop_rig.h"
#include "import_hooks.h"

GLOBE_IMPORT_SLOT(QueryPerformanceFrequency);
GLOBE_IMPORT_SLOT(QueryPerformanceCounter);
GLOBE_IMPORT_SLOT(timeGetTime);
GLOBE_IMPORT_SLOT(WaitMessage);
GLOBE_IMPORT_SLOT(MessageBoxA);

namespace {

// What the replacements answer; a plain function cannot carry it.
struct Fakes {
  bool counter = true;
  std::int64_t frequency = 900;
  std::function<std::int64_t()> ticks = [] { return std::int64_t{0}; };
  std::function<DWORD()> milliseconds = [] { return DWORD{5000}; };
  int waits = 0;
} g_fakes;

BOOL WINAPI FakeFrequency(LARGE_INTEGER* frequency) {
  if (!g_fakes.counter) return FALSE;
  frequency->QuadPart = g_fakes.frequency;
  return TRUE;
}
BOOL WINAPI FakeCounter(LARGE_INTEGER* count) {
  count->QuadPart = g_fakes.ticks();
  return TRUE;
}
DWORD WINAPI FakeMilliseconds() {
  return g_fakes.milliseconds();
}
// Stands for a message arriving while the loop waits.
BOOL WINAPI FakeWaitMessage() {
  ++g_fakes.waits;
  PostMessageA(nullptr, WM_NULL, 0, 0);
  return TRUE;
}
// The start-up question: No, windowed.
int WINAPI FakeMessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  return IDNO;
}

template <class F>
void* Fn(F* f) {
  return reinterpret_cast<void*>(f);
}

}  // namespace

struct FrameLoopRig::Seams {
  ImportHook frequency{&__imp_QueryPerformanceFrequency, Fn(&FakeFrequency)};
  ImportHook counter{&__imp_QueryPerformanceCounter, Fn(&FakeCounter)};
  ImportHook milliseconds{&__imp_timeGetTime, Fn(&FakeMilliseconds)};
  ImportHook wait{&__imp_WaitMessage, Fn(&FakeWaitMessage)};
  ImportHook box{&__imp_MessageBoxA, Fn(&FakeMessageBox)};
};

FrameLoopRig::FrameLoopRig() {
  g_fakes = Fakes();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  seams_ = std::make_unique<Seams>();
}

FrameLoopRig::~FrameLoopRig() = default;

void FrameLoopRig::SetCounter(std::int64_t frequency, std::function<std::int64_t()> ticks) {
  g_fakes.counter = true;
  g_fakes.frequency = frequency;
  g_fakes.ticks = std::move(ticks);
}

void FrameLoopRig::RemoveCounter() {
  g_fakes.counter = false;
}

void FrameLoopRig::SetMilliseconds(std::function<DWORD()> milliseconds) {
  g_fakes.milliseconds = std::move(milliseconds);
}

int FrameLoopRig::Waits() const {
  return g_fakes.waits;
}
