/*
 * Tries video drivers one after another until SDL's video subsystem starts, gathering a reason for
 * each that does not. The environment supplies both the candidates and most of the wording.
 * StartVideoDriver checks a name against SDL's built-in list, then, for Wayland, whether the
 * socket can be located, and only then lets SDL try it.
 */
#include "video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// An unset variable and one set to nothing look the same to the callers: both give an empty
// string.
std::string Value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string Describe(const char* name) {
  const std::string value = Value(name);
  return value.empty() ? std::string(name) + " not set" : std::string(name) + "=" + value;
}

// Empty names are dropped: "x11,,wayland" has commas at 3 and 4, so the pass starting at 4 adds
// nothing and the result is x11 and wayland. After the last name `at` becomes size + 1, which ends
// the loop.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= list.size()) {
    const size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) names.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return names;
}

std::string KnownDrivers() {
  std::string known;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (!known.empty()) known += ", ";
    known += SDL_GetVideoDriver(i);
  }
  return known;
}

bool Known(const std::string& driver) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (SDL_strcasecmp(SDL_GetVideoDriver(i), driver.c_str()) == 0) return true;
  }
  return false;
}

// Why a known driver did not start, in the terms of its own environment:
// SDL itself only says "x11 not available".
std::string Failure(const std::string& driver) {
  if (SDL_strcasecmp(driver.c_str(), "x11") == 0) {
    const std::string display = Value("DISPLAY");
    return display.empty() ? "DISPLAY is not set" : "cannot connect to the X display " + display;
  }
  if (SDL_strcasecmp(driver.c_str(), "wayland") == 0) {
    const std::string socket = Value("WAYLAND_DISPLAY");
    return "no Wayland compositor answers at " + (socket.empty() ? std::string("wayland-0") : socket);
  }
  return SDL_GetError();
}

// A Wayland socket that is not an absolute path lives in XDG_RUNTIME_DIR;
// without it libwayland can only complain on standard error.
bool WaylandReachable(std::string* why) {
  if (!Value("XDG_RUNTIME_DIR").empty() || Value("WAYLAND_DISPLAY").rfind('/', 0) == 0) return true;
  *why = "XDG_RUNTIME_DIR is not set";
  return false;
}

}  // namespace

bool StartVideoDriver(std::string* error) {
  const std::string requested = Value("SDL_VIDEODRIVER");
  std::vector<std::string> drivers;
  if (!requested.empty()) {
    drivers = Split(requested);
  } else {
    drivers.push_back("x11");
    if (!Value("WAYLAND_DISPLAY").empty()) drivers.push_back("wayland");
  }
  // Stays empty only when there is no driver to go through, as with SDL_VIDEODRIVER set to a lone
  // comma.
  std::string tried;
  for (const std::string& driver : drivers) {
    std::string why;
    if (!Known(driver)) {
      why = "SDL has no such video driver (it has " + KnownDrivers() + ")";
    } else if (SDL_strcasecmp(driver.c_str(), "wayland") != 0 || WaylandReachable(&why)) {
      // One driver at a time, so that each failure can be told apart.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
      // SDL_VIDEODRIVER in the environment would beat a hint of normal priority; the override
      // makes SDL see this one name instead of the whole list.
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
      why = Failure(driver);
    }
    tried += (tried.empty() ? "" : "; ") + driver + ": " + why;
  }
  if (error != nullptr) {
    *error = "cannot open a display (" + Describe("DISPLAY") + ", " + Describe("WAYLAND_DISPLAY") + ", " +
             Describe("SDL_VIDEODRIVER") + "): " + (tried.empty() ? "no video driver named" : tried);
  }
  return false;
}

}  // namespace platform
