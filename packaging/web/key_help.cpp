#include "key_help.h"

#include "window/Controls.h"

namespace {

// What the page's on-screen key for a virtual key shows (its button's text).
const char* OnScreenKey(UINT key) {
  switch (key) {
    case VK_LEFT:
      return "&#x25C0;";
    case VK_RIGHT:
      return "&#x25B6;";
    case VK_UP:
      return "&#x25B2;";
    case VK_DOWN:
      return "&#x25BC;";
    case VK_ESCAPE:
      return "Esc";
    default:
      return nullptr;
  }
}

std::string Escaped(const std::string& text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

// An entry of a list; `spoken`, where it is not empty, is what a screen
// reader says for the keys instead of what they show.
std::string Entry(const std::string& keys, const char* effect, const std::string& spoken = "") {
  const std::string label = spoken.empty() ? "" : " aria-label=\"" + spoken + "\"";
  return "    <div><dt" + label + ">" + keys + "</dt><dd>" + Escaped(effect) + "</dd></div>\n";
}

// The control's keys as the on-screen keys show them, one after another;
// its names where a key of it has no on-screen key.
std::string OnScreenKeys(const KeyControl& control) {
  std::string shown;
  for (const UINT key : control.keys) {
    if (key == 0) continue;
    const char* face = OnScreenKey(key);
    if (face == nullptr) return Escaped(control.pszNames);
    shown += (shown.empty() ? "" : " ") + std::string(face);
  }
  return shown;
}

}  // namespace

std::string PageKeyHelp() {
  std::string keyboard = "  <dl id=\"keys\">\n";
  std::string touch =
      "  <!-- The arrows by the names of their keys to a screen reader. -->\n"
      "  <dl id=\"touch-words\">\n";
  for (const KeyControl& control : g_keyControls) {
    const std::string names = Escaped(control.pszNames);
    const std::string onScreen = OnScreenKeys(control);
    keyboard += Entry(names, control.pszEffect);
    touch += Entry(onScreen, control.pszEffect, onScreen == names ? "" : names);
  }
  return keyboard + "  </dl>\n" + touch + "  </dl>\n";
}

std::string FillPageKeyHelp(const std::string& page) {
  const std::string mark = "@PAGE_KEY_HELP@\n";
  const size_t at = page.find(mark);
  if (at == std::string::npos) return page;
  return page.substr(0, at) + PageKeyHelp() + page.substr(at + mark.size());
}
