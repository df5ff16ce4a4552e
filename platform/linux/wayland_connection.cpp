/*
 * Finds the Wayland display through the first window that has an SDL window, and ends the process
 * if libwayland has recorded a fatal error on it.
 */
#include "wayland_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform_core/state.h"
#include "report.h"

namespace platform {
namespace {

// SDL's connection, as any of our windows names it (all share the one).
wl_display* WaylandDisplay() {
  for (auto& [id, window] : state().windows) {
    if (window.native.sdl == nullptr) continue;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.native.sdl, &info) || info.subsystem != SDL_SYSWM_WAYLAND) {
      return nullptr;
    }
    return info.info.wl.display;
  }
  return nullptr;
}

}  // namespace

void EndIfWaylandConnectionLost() {
  wl_display* display = WaylandDisplay();
  if (display != nullptr && wl_display_get_error(display) != 0) EndForLostWaylandConnection();
}

void EndForLostWaylandConnection() {
  ReportLine("the connection to the Wayland compositor was lost");
  // _exit runs no atexit handlers or static destructors, which could otherwise still try to use
  // the dead connection.
  _exit(1);
}

}  // namespace platform
