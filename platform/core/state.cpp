/*
 * Owns the one state and hands out pointers into its records. Start() installs a state with the
 * home's real sources and then starts the home; Stop() undoes this in reverse order. The Find
 * functions share one lookup by handle id, giving null for a null or unknown handle.
 */
#include "platform_core/state.h"

#include <cassert>
#include <cstdlib>
#include <memory>

#include "platform_core/lifetime.h"
#include "platform_core/native.h"

namespace platform {
namespace {

std::unique_ptr<State> g_state;

Sources RealSources() {
  Sources sources;
  sources.clocks = native::RealClocks();
  sources.messageBox = native::RealMessageBox;
  sources.displayModes = native::RealDisplayModes();
  sources.waitForEvents = native::RealWaitForEvents;
  return sources;
}

template <typename Map>
auto* Find(Map& map, std::uintptr_t id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

State& state() {
  assert(g_state != nullptr && "the layer is used before platform::Start() or after platform::Stop()");
  // Still stops the process where NDEBUG compiles the assert out.
  if (g_state == nullptr) std::abort();
  return *g_state;
}

State* CurrentState() {
  return g_state.get();
}

void Start() {
  // Installed before native::Start() so that state() already works while the home starts; Stop()
  // likewise frees it only after native::Stop().
  g_state = std::make_unique<State>();
  g_state->sources = RealSources();
  native::Start();
}

void Stop() {
  if (!g_state) return;
  native::Stop();
  g_state.reset();
}

Window* FindWindow(HWND h) {
  return h ? Find(state().windows, HandleId(h)) : nullptr;
}
DeviceContext* FindDc(HDC h) {
  return h ? Find(state().dcs, HandleId(h)) : nullptr;
}
Font* FindFont(HGDIOBJ h) {
  return h ? Find(state().fonts, HandleId(h)) : nullptr;
}
GlContext* FindGlContext(HGLRC h) {
  return h ? Find(state().glContexts, HandleId(h)) : nullptr;
}

bool AnyWindowOpen() {
  for (const auto& [id, window] : state().windows) {
    if (!window.destroying) return true;
  }
  return false;
}

Window* WindowOfDc(HDC dc) {
  DeviceContext* record = FindDc(dc);
  return record != nullptr ? FindWindow(record->window) : nullptr;
}

}  // namespace platform
