// What a user of an X display sees and does, through the standard X tools:
// windows and their geometry (xwininfo), the focus and key presses
// (xdotool), screenshots (xwd and ImageMagick's convert) and the screen's
// mode (xdpyinfo). SDL's window titles are UTF8_STRING properties, which
// xwininfo shows and xdotool's name search does not match, so windows are
// found through xwininfo.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "image.h"

namespace e2e {

struct XWindow {
  std::string id;                     // "0x200006"
  std::string title;                  // "" for a window without a name
  std::string instance, windowClass;  // WM_CLASS: ("zenity" "Zenity"); "" when not set
  int width = 0, height = 0;
  int x = 0, y = 0;  // relative to the root window
};

// One line of `xwininfo -root -tree`; empty for lines that are not windows.
std::optional<XWindow> ParseTreeLine(const std::string& line);

struct ScreenMode {
  int width = 0, height = 0, depth = 0;
  bool operator==(const ScreenMode& o) const {
    return width == o.width && height == o.height && depth == o.depth;
  }
};

class XDisplay {
 public:
  explicit XDisplay(Environment env) : env_(std::move(env)) {}
  const Environment& Env() const { return env_; }

  // Every window below the root, as xwininfo lists them.
  std::vector<XWindow> Windows() const;
  // The first mapped, viewable window titled `title`.
  std::optional<XWindow> FindWindow(const std::string& title) const;
  // Polls for such a window until it appears or `timeout` passes.
  std::optional<XWindow> WaitForWindow(const std::string& title,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Polls until no window titled `title`, mapped or not, is left.
  bool WaitForNoWindow(const std::string& title,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  bool IsViewable(const std::string& id) const;
  // Makes the atom `name` exist on the server, as a window manager that
  // reads it would. SDL sets _MOTIF_WM_HINTS (the request for no frame) only
  // where that atom exists already.
  bool InternAtom(const std::string& name) const;
  // The value part of `xprop -id ID NAME`, "" when the property is not set.
  std::string Property(const std::string& id, const std::string& name) const;

  // Gives the window the keyboard focus and waits until it has it.
  bool Focus(const std::string& id) const;
  // Focuses the window, then presses and releases each key in turn (X key
  // names: "Return", "Escape", "Left", ...), as a user at the keyboard would.
  bool PressKeys(const std::string& id, const std::vector<std::string>& keys) const;

  // The screen's current size and depth: xdpyinfo, or the root window's
  // geometry if xdpyinfo is not installed.
  std::optional<ScreenMode> Mode() const;

  // The window's current contents ("root" for the whole screen).
  std::optional<Image> Capture(const std::string& id) const;

 private:
  Environment env_;
};

// Writes the picture as a PNG file through ImageMagick; false on failure.
bool WritePng(const Image& image, const std::string& path);

// Keeps a screenshot for a person to look at, as NAME.png in the folder
// GLOBE_E2E_ARTIFACTS names; nothing when it is not set.
void KeepScreenshot(const Image& image, const std::string& name);

}  // namespace e2e
