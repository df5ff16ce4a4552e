#include "platform_testing/testing.h"

#include <vector>

#include "close_signals.h"
#include "display_state.h"
#include "handles.h"
#include "message_queue.h"
#include "platform/afx.h"
#include "platform/message_box.h"
#include "platform/window_services.h"
#include "x_errors.h"

namespace platform::testing {
namespace {

std::vector<MessageBoxCall>& BoxLog() {
  static std::vector<MessageBoxCall> log;
  return log;
}

std::vector<int>& Answers() {
  static std::vector<int> answers;
  return answers;
}

int Answer(const MessageBoxCall& call) {
  BoxLog().push_back(call);
  auto& answers = Answers();
  if (!answers.empty()) {
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  return (call.flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace

void Reset() {
  auto& hooks = seams::hooks();
  hooks = seams::Hooks{};
  // Leftover windows go without calling back into objects a test may have
  // freed already.
  std::vector<HWND> windows;
  for (auto& [id, window] : objects().windows) windows.push_back(window.handle);
  for (HWND hwnd : windows) {
    if (Window* window = FindWindow(hwnd)) window->proc = nullptr;
    DestroyWindow(hwnd);
  }
  ResetQueue();
  ResetDisplayState();
  ResetCloseSignals();
  ResetXErrors();
  CursorCounter() = 0;
  BoxLog().clear();
  Answers().clear();
  // Tests answer boxes from a script by default: nothing ever blocks on a
  // real box unless a test removes the hook on purpose.
  hooks.messageBox = Answer;
}

void FailCall(const std::string& name) {
  seams::hooks().failingCalls.insert(name);
}
void ClearFailures() {
  seams::hooks().failingCalls.clear();
}

void ScriptMessageBoxAnswers(std::vector<int> answers) {
  Answers() = std::move(answers);
  seams::hooks().messageBox = Answer;
}

const std::vector<MessageBoxCall>& MessageBoxesShown() {
  return BoxLog();
}

void SetPerformanceCounter(bool present, std::int64_t frequency, std::function<std::int64_t()> counter) {
  auto& hooks = seams::hooks();
  hooks.perfCounterPresent = present;
  hooks.perfFrequency = frequency;
  hooks.perfCounter = std::move(counter);
}

void SetMilliseconds(std::function<DWORD()> milliseconds) {
  seams::hooks().milliseconds = std::move(milliseconds);
}

void OfferDisplayModes(std::vector<DisplayMode> modes, DisplayMode desktop) {
  seams::hooks().displayModes = std::move(modes);
  seams::hooks().desktopMode = desktop;
}

DisplayMode CurrentDisplayMode() {
  return platform::CurrentDisplayMode();
}

int CursorDisplayCount() {
  return CursorCounter();
}

void SetCloseSignalGrace(std::int64_t nanoseconds) {
  seams::hooks().closeGraceNanoseconds = nanoseconds;
}

void OnWaitMessage(std::function<void()> callback) {
  seams::hooks().onWait = std::move(callback);
}

int WaitMessageCount() {
  return queue().waits;
}

PIXELFORMATDESCRIPTOR GrantedPixelFormat(HDC hdc) {
  const DeviceContext* dc = FindDc(hdc);
  return dc != nullptr ? dc->granted : PIXELFORMATDESCRIPTOR{};
}

}  // namespace platform::testing
