/*
 * Hands out handle ids and keeps the records behind them in one function-local set of maps. A
 * lookup searches the map for its kind by the handle's numeric value, so a null handle or an
 * erased id gives null.
 */
#include "handles.h"

namespace platform {

std::uintptr_t NextHandleId() {
  // Starts well away from 0 and small integers, which callers may confuse
  // with handles; never reused.
  static std::uintptr_t next = 0x10000;
  // The step is added before returning, so the first id is 0x10004.
  return next += 4;
}

Objects& objects() {
  static Objects instance;
  return instance;
}

template <typename Map>
static auto* Find(Map& map, std::uintptr_t id) {
  auto it = map.find(id);
  // Map nodes do not move: the pointer survives other insertions, but not the erasing of its own
  // entry.
  return it == map.end() ? nullptr : &it->second;
}

Window* FindWindow(HWND h) {
  return h ? Find(objects().windows, HandleId(h)) : nullptr;
}
DeviceContext* FindDc(HDC h) {
  return h ? Find(objects().dcs, HandleId(h)) : nullptr;
}
GlContext* FindContext(HGLRC h) {
  return h ? Find(objects().contexts, HandleId(h)) : nullptr;
}
Font* FindFont(HGDIOBJ h) {
  return h ? Find(objects().fonts, HandleId(h)) : nullptr;
}

SDL_Window* SdlWindowOf(HDC dc) {
  DeviceContext* record = FindDc(dc);
  if (record == nullptr) return nullptr;
  Window* window = FindWindow(record->window);
  return window ? window->sdl : nullptr;
}

Window* WindowFromSdlId(Uint32 windowId) {
  for (auto& [id, window] : objects().windows) {
    if (window.sdl != nullptr && SDL_GetWindowID(window.sdl) == windowId) return &window;
  }
  return nullptr;
}

}  // namespace platform
