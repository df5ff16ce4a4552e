/*
 * Parses saver arguments into a SaverRequest by either of two conventions. Each reader starts from
 * a default request, whose mode is Refused, and sets the mode once the arguments have passed its
 * checks. Window ids go through ParseDecimal or ParseWindowId, which write their output only on
 * success.
 */
#include "saver/SaverRequest.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool AllOf(const std::string& text, size_t from, int (*test)(int)) {
  // Nothing left to test counts as failure, so an empty number is never accepted.
  if (from >= text.size()) return false;
  for (size_t i = from; i < text.size(); ++i) {
    if (!test(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Decimal digits only: Windows writes a window handle's value so.
bool ParseDecimal(const std::string& text, std::uintptr_t* value) {
  // The digit test also keeps out the signs and leading spaces strtoull would take. The largest
  // 64-bit value has 20 digits; a larger number of that length is caught through errno, which
  // strtoull leaves alone on success and so must be cleared first.
  if (!AllOf(text, 0, isdigit) || text.size() > 20) return false;
  errno = 0;
  const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0 || parsed == 0) return false;
  *value = static_cast<std::uintptr_t>(parsed);
  return true;
}

SaverRequest Refused() {
  // Relies on the default mode being Refused; anything the caller had already filled in is
  // dropped.
  return SaverRequest{};
}

}  // namespace

bool ParseWindowId(const std::string& text, std::uintptr_t* id) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // 18 characters are "0x" and 16 hex digits, which is 64 bits, so strtoull cannot overflow and
    // errno needs no check.
    if (!AllOf(text, 2, isxdigit) || text.size() > 18) return false;
    const unsigned long long parsed = std::strtoull(text.c_str() + 2, nullptr, 16);
    if (parsed == 0) return false;
    *id = static_cast<std::uintptr_t>(parsed);
    return true;
  }
  return ParseDecimal(text, id);
}

SaverRequest ReadWindowsSaverArguments(const std::vector<std::string>& args) {
  SaverRequest request;
  if (args.empty()) {
    request.mode = SaverMode::Settings;
    return request;
  }
  const std::string first = Lower(args[0]);
  if (first.size() < 2 || (first[0] != '/' && first[0] != '-')) return Refused();
  const char letter = first[1];
  // The number after a colon in the same argument, or as the next one.
  std::string number;
  // Counts the arguments consumed: "/p:123" uses one and "/p 123" two, and anything beyond that is
  // refused.
  size_t used = 1;
  if (first.size() > 2) {
    if (first[2] != ':') return Refused();
    number = first.substr(3);
    if (number.empty()) return Refused();
  } else if (args.size() > 1) {
    number = args[1];
    used = 2;
  }
  if (args.size() > used) return Refused();
  switch (letter) {
    case 's':
      if (!number.empty()) return Refused();
      request.mode = SaverMode::Screen;
      return request;
    case 'c': {
      // The settings' owner window, if given, must at least be a number.
      std::uintptr_t owner = 0;
      if (!number.empty() && !ParseDecimal(number, &owner)) return Refused();
      request.mode = SaverMode::Settings;
      return request;
    }
    case 'p':
      // Also refuses a missing number, since the empty string fails to parse.
      if (!ParseDecimal(number, &request.hostId)) return Refused();
      request.mode = SaverMode::Hosted;
      request.hostLossIsFailure = false;
      return request;
    default:
      return Refused();
  }
}

SaverRequest ReadXScreenSaverArguments(const std::vector<std::string>& args, const char* environmentWindow) {
  SaverRequest request;
  bool root = false, ownWindow = false, windowId = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    // One dash or two.
    if (option.size() > 2 && option[0] == '-' && option[1] == '-') option.erase(0, 1);
    if (option == "-root") {
      root = true;
    } else if (option == "-window") {
      ownWindow = true;
    } else if (option == "-window-id") {
      // The id is the next argument, which the extra increment then skips; if the option is
      // repeated, the last id wins.
      if (i + 1 >= args.size() || !ParseWindowId(args[i + 1], &request.hostId)) return Refused();
      windowId = true;
      ++i;
    } else if (option == "-fps") {
      request.overlay = true;
    } else {
      return Refused();
    }
  }
  // Each flag adds 0 or 1, so repeating one option is accepted, while "-root -window" gives 2 and
  // is refused.
  if (windowId + ownWindow + root > 1) return Refused();
  request.hostLossIsFailure = true;
  if (windowId) {
    request.mode = SaverMode::Hosted;
  } else if (ownWindow) {
    request.mode = SaverMode::Window;
  } else if (environmentWindow != nullptr && *environmentWindow != '\0') {
    if (!ParseWindowId(environmentWindow, &request.hostId)) return Refused();
    request.mode = SaverMode::Hosted;
  } else if (root) {
    request.mode = SaverMode::Hosted;
    request.hostIsRoot = true;
  } else {
    request.mode = SaverMode::Window;
  }
  return request;
}

bool MouseMovedFar(int fromX, int fromY, int toX, int toY) {
  // The comparison is strict and per axis: from x = 100, 104 is still near and 105 is far.
  return std::abs(toX - fromX) > kMouseMoveThreshold || std::abs(toY - fromY) > kMouseMoveThreshold;
}

const char* WindowsSaverUsage() {
  return "The Globe screen saver accepts:\n"
         "/s : run the screen saver\n"
         "/p HWND or /p:HWND : preview it in window HWND\n"
         "/c, or no argument : its settings (there are none)";
}

const char* XScreenSaverUsage() {
  return "usage: globe [-root | -window | -window-id ID] [-fps]\n"
         "  draws the growing globe in $XSCREENSAVER_WINDOW, the root window (-root),\n"
         "  a window of its own (-window) or window ID (-window-id, hex 0x... or decimal);\n"
         "  -fps shows the frame rate and the step count";
}
