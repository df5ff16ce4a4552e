/*
 * Runs the standard X command line tools as child processes and turns their text or image output
 * into windows, modes, properties and pictures. Nothing is cached: each query starts its tool
 * afresh in the object's environment, so two calls in a row may see different states of the
 * server. A search by title reads the whole window tree first and then asks about each match
 * separately; the waiting methods repeat that until a deadline. A tool that fails gives an empty
 * result or false, not an exception.
 */
#include "x_display.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The X tools answer quickly; a tool that hangs (a focus that never comes)
// must not hang the test.
constexpr milliseconds kToolTimeout = seconds(5);

// Reads the first integer after the first occurrence of `label`, skipping blanks: "Width: 1024"
// with the label "Width:" gives 1024. A missing label, or text there that is no number, gives
// nullopt.
std::optional<int> NumberAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  std::istringstream in(text.substr(at + label.size()));
  int value = 0;
  if (!(in >> value)) return std::nullopt;
  return value;
}

}  // namespace

// Takes the last pair of offsets on the line, which is relative to the root; the pair joined to
// the size is relative to the parent. The optional plus before each number lets "+-1" be read as
// -1.
std::optional<XWindow> ParseTreeLine(const std::string& line) {
  //      0x200006 "MFC OpenGL": ("globe" "globe")  640x480+192+144  +192+144
  //      0x400001 (has no name): ()  1x1+-1+-1  +-1+-1
  static const std::regex pattern(
      R"re(^\s*(0x[0-9a-fA-F]+) (?:"(.*)"|\(has no name\)): \((?:"([^"]*)" "([^"]*)")?\)\s.*\s(\d+)x(\d+)\S*\s+\+?(-?\d+)\+?(-?\d+)\s*$)re");
  std::smatch m;
  if (!std::regex_match(line, m, pattern)) return std::nullopt;
  XWindow window;
  window.id = m[1];
  // A group that took no part in the match converts to an empty string, which is how a window
  // without a name or class gets its empty fields.
  window.title = m[2];
  window.instance = m[3];
  window.windowClass = m[4];
  window.width = std::stoi(m[5]);
  window.height = std::stoi(m[6]);
  window.x = std::stoi(m[7]);
  window.y = std::stoi(m[8]);
  return window;
}

std::vector<XWindow> XDisplay::Windows() const {
  std::vector<XWindow> windows;
  const CommandResult result = RunCommand({"xwininfo", "-root", "-tree"}, env_, kToolTimeout);
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    // The heading lines and the root's own line do not match the pattern and drop out here.
    if (auto window = ParseTreeLine(line)) windows.push_back(*window);
  }
  return windows;
}

std::optional<XWindow> XDisplay::FindWindow(const std::string& title) const {
  for (const XWindow& window : Windows()) {
    // The title is compared first, so the extra xwininfo process runs only for windows that could
    // be the answer.
    if (window.title == title && IsViewable(window.id)) return window;
  }
  return std::nullopt;
}

std::optional<XWindow> XDisplay::WaitForWindow(const std::string& title, milliseconds timeout) const {
  std::optional<XWindow> found;
  // The window that ends the wait is kept in `found`, so it is returned as it was seen, without
  // another query.
  PollUntil(timeout, [&] { return (found = FindWindow(title)).has_value(); });
  return found;
}

bool XDisplay::WaitForNoWindow(const std::string& title, milliseconds timeout) const {
  return PollUntil(timeout, [&] {
    // Goes through the full list and not FindWindow, which would take a window that is merely
    // unmapped for one that has gone.
    for (const XWindow& window : Windows()) {
      if (window.title == title) return false;
    }
    return true;
  });
}

bool XDisplay::IsViewable(const std::string& id) const {
  const CommandResult result = RunCommand({"xwininfo", "-id", id}, env_, kToolTimeout);
  // A window destroyed since it was listed makes xwininfo fail; it counts as not viewable.
  return result.Succeeded() && result.output.find("Map State: IsViewable") != std::string::npos;
}

// An atom outlives the property that introduced it and lasts until the server resets, so removing
// the property does not undo the effect. Both commands must succeed.
bool XDisplay::InternAtom(const std::string& name) const {
  // Setting a property interns its name; the property itself is removed again.
  return RunCommand({"xprop", "-root", "-f", name, "32c", "-set", name, "0"}, env_, kToolTimeout)
             .Succeeded() &&
         RunCommand({"xprop", "-root", "-remove", name}, env_, kToolTimeout).Succeeded();
}

std::string XDisplay::Property(const std::string& id, const std::string& name) const {
  const CommandResult result = RunCommand({"xprop", "-id", id, name}, env_, kToolTimeout);
  // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0" or
  // "_MOTIF_WM_HINTS:  not found."
  const size_t equals = result.output.find(" = ");
  if (!result.Succeeded() || equals == std::string::npos) return "";
  // Skips the three characters of the separator: the first sample above becomes "0x2, 0x0, 0x0,
  // 0x0, 0x0".
  std::string value = result.output.substr(equals + 3);
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool XDisplay::Focus(const std::string& id) const {
  return RunCommand({"xdotool", "windowfocus", "--sync", id}, env_, kToolTimeout).Succeeded();
}

bool XDisplay::PressKeys(const std::string& id, const std::vector<std::string>& keys) const {
  // One xdotool process does both parts in order, so no key is sent before the window has the
  // focus. The delay is 30 milliseconds between keys.
  std::vector<std::string> argv = {"xdotool", "windowfocus", "--sync", id, "key", "--delay", "30"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  return RunCommand(argv, env_, kToolTimeout).Succeeded();
}

std::optional<ScreenMode> XDisplay::Mode() const {
  const CommandResult info = RunCommand({"xdpyinfo"}, env_, kToolTimeout);
  ScreenMode mode;
  if (info.Succeeded()) {
    // "  dimensions:    1024x768 pixels (260x195 millimeters)"
    static const std::regex dimensions(R"(dimensions:\s+(\d+)x(\d+) pixels)");
    static const std::regex depth(R"(depth of root window:\s+(\d+) planes)");
    std::smatch m;
    // Only a failed xdpyinfo leads to the fallback below; one that succeeds without reporting a
    // size ends the query here.
    if (!std::regex_search(info.output, m, dimensions)) return std::nullopt;
    mode.width = std::stoi(m[1]);
    mode.height = std::stoi(m[2]);
    // The depth is optional in both branches and stays 0 when it is not reported.
    if (std::regex_search(info.output, m, depth)) mode.depth = std::stoi(m[1]);
    return mode;
  }
  const CommandResult root = RunCommand({"xwininfo", "-root"}, env_, kToolTimeout);
  const auto width = NumberAfter(root.output, "Width:");
  const auto height = NumberAfter(root.output, "Height:");
  const auto depth = NumberAfter(root.output, "Depth:");
  if (!root.Succeeded() || !width || !height) return std::nullopt;
  mode.width = *width;
  mode.height = *height;
  mode.depth = depth.value_or(0);
  return mode;
}

// Pipes the dump through memory: xwd's output becomes convert's standard input, and its PPM output
// is parsed into the image. Either tool failing gives nullopt.
std::optional<Image> XDisplay::Capture(const std::string& id) const {
  const std::vector<std::string> target =
      id == "root" ? std::vector<std::string>{"-root"} : std::vector<std::string>{"-id", id};
  std::vector<std::string> xwd = {"xwd", "-silent"};
  xwd.insert(xwd.end(), target.begin(), target.end());
  const CommandResult dump = RunCommand(xwd, env_, kToolTimeout);
  if (!dump.Succeeded()) return std::nullopt;
  const CommandResult ppm = RunCommand({"convert", "xwd:-", "ppm:-"}, env_, kToolTimeout, dump.output);
  if (!ppm.Succeeded()) return std::nullopt;
  return ParsePpm(ppm.output);
}

bool WritePng(const Image& image, const std::string& path) {
  // -strip keeps out the time stamps, so equal pictures give equal files.
  return RunCommand({"convert", "ppm:-", "-strip", "png:" + path}, Environment(), seconds(20),
                    EncodePpm(image))
      .Succeeded();
}

void KeepScreenshot(const Image& image, const std::string& name) {
  const char* dir = std::getenv("GLOBE_E2E_ARTIFACTS");
  if (dir == nullptr || *dir == '\0') return;
  // The result is dropped, so a picture that cannot be written does not fail the test.
  WritePng(image, std::string(dir) + "/" + name + ".png");
}

}  // namespace e2e
