#include "state.h"

#include <memory>
#include <vector>

#include "close_signals.h"
#include "display.h"
#include "native_window.h"
#include "video.h"

namespace platform {
namespace {

std::unique_ptr<State> g_state;

template <typename Map>
auto* Find(Map& map, std::uintptr_t id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

State& state() {
  // Calls made before Start() (a global constructor, a test that never
  // started the home) get a fresh state.
  if (!g_state) g_state = std::make_unique<State>();
  return *g_state;
}

State* CurrentState() {
  return g_state.get();
}

void Start() {
  g_state = std::make_unique<State>();
  InstallCloseSignals();
}

void Stop() {
  if (!g_state) return;
  State& s = *g_state;
  RestoreDesktopMode();
  // Leftover windows go without calling back into objects that may be gone.
  for (auto& [id, window] : s.windows) DestroyNativeWindow(window);
  StopVideo();
  g_state.reset();
}

std::uintptr_t NextHandleId() {
  // Outside the state on purpose: handles stay unique across a reset, so a
  // window object still attached to an old handle is never found by a new
  // one. Starts well away from 0 and small integers, which callers may
  // confuse with handles.
  static std::uintptr_t last = 0x10000;
  return last += 4;
}

Window* FindWindow(HWND h) {
  return h ? Find(state().windows, HandleId(h)) : nullptr;
}
DeviceContext* FindDc(HDC h) {
  return h ? Find(state().dcs, HandleId(h)) : nullptr;
}
GlContext* FindContext(HGLRC h) {
  return h ? Find(state().contexts, HandleId(h)) : nullptr;
}
Font* FindFont(HGDIOBJ h) {
  return h ? Find(state().fonts, HandleId(h)) : nullptr;
}

Window* WindowOfDc(HDC dc) {
  DeviceContext* record = FindDc(dc);
  return record != nullptr ? FindWindow(record->window) : nullptr;
}

Window* WindowFromSdlId(Uint32 windowId) {
  for (auto& [id, window] : state().windows) {
    if (window.sdl != nullptr && SDL_GetWindowID(window.sdl) == windowId) return &window;
  }
  return nullptr;
}

namespace seams {

bool Fails(Call call) {
  Hooks& hooks = state().hooks;
  hooks.onCall(call);
  return hooks.failing.test(static_cast<size_t>(call));
}

}  // namespace seams
}  // namespace platform
