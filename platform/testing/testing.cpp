#include "platform_testing/testing.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "close_signals.h"
#include "platform_core/lifetime.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_glyphs/glyph_bitmaps.h"
#include "video.h"

namespace platform::testing {
namespace {

// The script and the log of boxes belong to the tests, not to the home.
struct BoxScript {
  std::vector<MessageBoxCall> log;
  std::vector<int> answers;
};

BoxScript& Boxes() {
  static BoxScript boxes;
  return boxes;
}

int Answer(const MessageBoxCall& call) {
  BoxScript& boxes = Boxes();
  boxes.log.push_back(call);
  if (!boxes.answers.empty()) {
    const int answer = boxes.answers.front();
    boxes.answers.erase(boxes.answers.begin());
    return answer;
  }
  return (call.flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

seams::Hooks& Hooks() {
  return state().hooks;
}

}  // namespace

void Reset() {
  Stop();
  Start();
  Boxes() = BoxScript{};
  UseRealFontMapper();
  // Tests answer boxes from a script by default: nothing ever blocks on a
  // real box unless a test asks for one.
  Hooks().messageBox = Answer;
}

void FailCall(Call call) {
  Hooks().failing.set(static_cast<size_t>(call));
}
void ClearFailures() {
  Hooks().failing.reset();
}

void ScriptMessageBoxAnswers(std::vector<int> answers) {
  Boxes().answers = std::move(answers);
  Hooks().messageBox = Answer;
}

void ShowRealMessageBoxes() {
  Hooks().messageBox = nullptr;
}

void OnMessageBox(std::function<void(const MessageBoxCall&)> observer) {
  Hooks().onMessageBox = std::move(observer);
}

const std::vector<MessageBoxCall>& MessageBoxesShown() {
  return Boxes().log;
}

void SetPerformanceCounter(bool present, std::int64_t frequency, std::function<std::int64_t()> counter) {
  auto& hooks = Hooks();
  hooks.perfCounterPresent = present;
  hooks.perfFrequency = frequency;
  hooks.perfCounter = std::move(counter);
}

void SetMilliseconds(std::function<DWORD()> milliseconds) {
  Hooks().milliseconds = std::move(milliseconds);
}

void RestoreClocks() {
  auto& hooks = Hooks();
  hooks.perfCounterPresent.reset();
  hooks.perfFrequency = 0;
  hooks.perfCounter = nullptr;
  hooks.milliseconds = nullptr;
}

void OfferDisplayModes(std::vector<DisplayMode> modes, DisplayMode desktop) {
  Hooks().displayModes = std::move(modes);
  Hooks().desktopMode = desktop;
}

DisplayMode CurrentDisplayMode() {
  return native::CurrentDisplayMode();
}

std::optional<DisplayMode> SwitchedDisplayMode() {
  return state().home.switchedMode;
}

bool IsFullScreen(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  return window != nullptr && window->native.fullScreen;
}

int CursorDisplayCount() {
  return state().cursorCounter;
}

void SetCloseSignalGrace(std::int64_t nanoseconds) {
  state().home.closeGraceNanoseconds = nanoseconds;
}

bool CloseSignalReceived() {
  return platform::CloseSignalReceived();
}

bool CloseSignalPending() {
  return state().home.closeSignalPending.load() != 0;
}

void OnWaitMessage(std::function<void()> callback) {
  Hooks().onWait = std::move(callback);
}

int WaitMessageCount() {
  return state().queue.waits;
}

bool StartVideo(std::string* error) {
  if (EnsureVideo()) return true;
  if (error != nullptr) *error = SDL_GetError();
  return false;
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
  return static_cast<int>(state().home.contexts.size());
}

void* NativeWindowOf(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  return window != nullptr ? window->native.sdl : nullptr;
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
  return NextHandleId();
}

void SetFontMapperResult(const std::string& file) {
  OverrideFontMapper([file](const std::string&, int) { return file; });
}

void UseRealFontMapper() {
  OverrideFontMapper(nullptr);
}

}  // namespace platform::testing
