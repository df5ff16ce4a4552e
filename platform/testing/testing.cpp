/*
 * Gives tests a way to read and steer the running home. Setters swap a function object in the
 * state's sources or fill a hook, and getters copy values out of the state or the record a handle
 * finds. Message boxes go through a wrapper that tells the observer, then calls the scripted
 * answer or the real box. The script, log and observer live outside the home's state, so
 * restarting the home does not clear them and Reset() does it separately.
 */
#include "platform_testing/testing.h"

#include <utility>
#include <vector>

#include "platform_core/current_display_mode.h"
#include "platform_core/lifetime.h"
#include "platform_core/native.h"
#include "platform_core/sources.h"
#include "platform_core/state.h"

namespace platform::testing {
namespace {

// The script, the log and the observer of boxes belong to the tests, not to
// the home: they are this target's own, cleared by Reset().
struct BoxScript {
  std::vector<MessageBoxCall> log;
  std::vector<int> answers;
  std::function<void(const MessageBoxCall&)> observer;
};

BoxScript& Boxes() {
  static BoxScript boxes;
  return boxes;
}

int Answer(const MessageBoxCall& call) {
  BoxScript& boxes = Boxes();
  boxes.log.push_back(call);
  // Answers are used up from the front, one for each box.
  if (!boxes.answers.empty()) {
    const int answer = boxes.answers.front();
    boxes.answers.erase(boxes.answers.begin());
    return answer;
  }
  // The low four bits of the flags hold the kind of box: 0x24 (MB_YESNO with a question icon)
  // gives 4, which is MB_YESNO, so IDNO. Other kinds, MB_OKCANCEL included, get IDOK.
  return (call.flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

// The box source, `show` told to the observer first.
std::function<int(const MessageBoxCall&)> Observed(std::function<int(const MessageBoxCall&)> show) {
  return [show = std::move(show)](const MessageBoxCall& call) {
    // Looked up at each box, so OnMessageBox takes effect whether it is called before or after the
    // source is installed.
    if (Boxes().observer) Boxes().observer(call);
    return show(call);
  };
}

Sources& Replaced() {
  return state().sources;
}

}  // namespace

void Reset() {
  Stop();
  // Must come before the box source is replaced below, since a fresh start brings back the real
  // sources.
  Start();
  Boxes() = BoxScript{};
  // Tests answer boxes from a script by default: nothing ever blocks on a
  // real box unless a test asks for one.
  Replaced().messageBox = Observed(Answer);
}

void FailCall(Call call) {
  state().hooks.failing.set(static_cast<size_t>(call));
}
void ClearFailures() {
  state().hooks.failing.reset();
}

void ScriptMessageBoxAnswers(std::vector<int> answers) {
  // Replaces the answers still waiting instead of adding to them, and ends the use of real boxes.
  Boxes().answers = std::move(answers);
  Replaced().messageBox = Observed(Answer);
}

void ShowRealMessageBoxes() {
  Replaced().messageBox = Observed(native::RealMessageBox);
}

void OnCall(std::function<void(Call)> observer) {
  // Calling an empty std::function throws, so a null observer becomes one that does nothing.
  state().hooks.onCall = observer ? std::move(observer) : [](Call) {};
}

void OnMessageBox(std::function<void(const MessageBoxCall&)> observer) {
  Boxes().observer = std::move(observer);
}

const std::vector<MessageBoxCall>& MessageBoxesShown() {
  return Boxes().log;
}

void SetPerformanceCounter(bool present, std::int64_t frequency, std::function<std::int64_t()> counter) {
  Clocks& clocks = Replaced().clocks;
  clocks.frequency = [present, frequency](std::int64_t* answer) {
    *answer = present ? frequency : 0;
    return present;
  };
  clocks.counter = [present, counter = std::move(counter)](std::int64_t* count) {
    // A counter that is present but has no reading function still reports its frequency, while
    // each reading fails with 0.
    const bool readable = present && counter;
    *count = readable ? counter() : 0;
    return readable;
  };
}

void SetMilliseconds(std::function<DWORD()> milliseconds) {
  Replaced().clocks.milliseconds = std::move(milliseconds);
}

void RestoreClocks() {
  Replaced().clocks = native::RealClocks();
}

void OfferDisplayModes(std::vector<DisplayMode> modes, DisplayMode desktop) {
  DisplayModes& display = Replaced().displayModes;
  display.offered = [modes = std::move(modes)] { return modes; };
  display.desktop = [desktop]() -> std::optional<DisplayMode> { return desktop; };
}

DisplayMode CurrentDisplayMode() {
  // The qualification is needed: the bare name would find this function and recurse without end.
  return platform::CurrentDisplayMode();
}

std::optional<DisplayMode> SwitchedDisplayMode() {
  return state().switchedMode;
}

int CursorDisplayCount() {
  return state().cursorCounter;
}

void OnWaitMessage(std::function<void()> callback) {
  Replaced().waitForEvents = callback ? std::move(callback) : native::RealWaitForEvents;
}

int WaitMessageCount() {
  return state().queue.waits;
}

WindowRecord RecordOf(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  if (w == nullptr) return WindowRecord{};
  return WindowRecord{w->style, w->exStyle, w->x, w->y, w->cx, w->cy, w->needsPaint};
}

int WindowCount() {
  return static_cast<int>(state().windows.size());
}

int GlContextCount() {
  return static_cast<int>(state().glContexts.size());
}

HGLRC CurrentGlContext() {
  return state().currentGlContext;
}

PIXELFORMATDESCRIPTOR RequestedPixelFormat(HDC hdc) {
  const DeviceContext* dc = FindDc(hdc);
  return dc != nullptr ? dc->requested : PIXELFORMATDESCRIPTOR{};
}

PIXELFORMATDESCRIPTOR GrantedPixelFormat(HDC hdc) {
  const DeviceContext* dc = FindDc(hdc);
  return dc != nullptr ? dc->granted : PIXELFORMATDESCRIPTOR{};
}

HDC CreateWindowlessDc() {
  const std::uintptr_t id = NextHandleId();
  DeviceContext dc;
  dc.handle = MakeHandle<HDC>(id);
  // Stored under the number its handle was made from, which DeleteWindowlessDc gets back with
  // HandleId.
  state().dcs[id] = dc;
  return dc.handle;
}

void DeleteWindowlessDc(HDC hdc) {
  state().dcs.erase(HandleId(hdc));
}

HGDIOBJ SelectedFont(HDC hdc) {
  const DeviceContext* dc = FindDc(hdc);
  return dc != nullptr ? dc->font : nullptr;
}

std::optional<LogicalFont> FontRecord(HGDIOBJ font) {
  const Font* record = FindFont(font);
  if (record == nullptr) return std::nullopt;
  return record->logical;
}

std::uintptr_t UnusedHandleValue() {
  // Draws an id as CreateWindowlessDc does, but stores no record under it.
  return NextHandleId();
}

}  // namespace platform::testing
