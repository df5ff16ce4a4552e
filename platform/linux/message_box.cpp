// The real message-box source (native.h's RealMessageBox), which the core's
// MessageBoxA calls: zenity's box, in the desktop's look, where it is installed
// (zenity_box.h); SDL's own where zenity is missing or fails.
//
// Both work with no window. SDL_ShowMessageBox forks a process that, on
// X11, opens its own connection to the display and draws the box, and on
// Wayland runs zenity (with no icon of the box's kind). The home connects to
// the display first all the same, so that a missing display is reported
// once, in the home's own words. The box blocks until a button is chosen,
// the box is closed, or a close signal ends the box's process
// (box_process.h). A box that cannot be shown on a display that works is
// written to standard error and answers 0, as a failed box does on Windows.
//
// A close signal (close_signals.h) that takes the box down, or comes before
// it could be shown, answers it as AnswerWhenClosing decides: a question
// asked before the program has a window ends the program at once, through
// the home's one stop and with the exit code a normal close gives, with
// nothing created and the display untouched; any other box is written to
// standard error, so that no failure it reports is lost, and answers as
// Escape would.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "box_process.h"
#include "close_signals.h"
#include "platform_core/lifetime.h"
#include "platform_core/native.h"
#include "platform_core/state.h"
#include "platform_core_decisions/box_layout.h"
#include "video.h"
#include "zenity_box.h"

namespace {

Uint32 IconFlag(platform::BoxIcon icon) {
  switch (icon) {
    case platform::BoxIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case platform::BoxIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case platform::BoxIcon::Question:  // SDL has no question icon
    case platform::BoxIcon::Information:
      break;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

int AnswerClosedBox(const char* text, const char* caption, UINT type) {
  const std::optional<int> answer = platform::AnswerWhenClosing(type, platform::AnyWindowOpen());
  if (!answer) {
    platform::Stop();
    std::exit(0);
  }
  platform::WriteBoxToStandardError(caption, text, "not waited for: the program is closing");
  return *answer;
}

}  // namespace

int platform::native::RealMessageBox(const platform::MessageBoxCall& call) {
  const HWND owner = call.owner;
  const UINT type = call.flags;
  const char* title = call.caption.c_str();
  const char* message = call.text.c_str();

  // Without a display there is nowhere to show it; that was said once.
  if (!platform::EnsureVideo()) return 0;

  const platform::BoxLayout layout = platform::MessageBoxLayout(type);
  std::vector<SDL_MessageBoxButtonData> buttons;
  int escapeId = 0;
  for (const platform::BoxButton& b : layout.buttons) {
    Uint32 flags = 0;
    if (b.returnKey) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (b.escapeKey) {
      flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      escapeId = b.id;
    }
    buttons.push_back(SDL_MessageBoxButtonData{flags, b.id, b.label.c_str()});
  }

  const platform::Window* window = platform::FindWindow(owner);
  SDL_MessageBoxData data{};
  data.flags = IconFlag(layout.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = window != nullptr ? window->native.sdl : nullptr;
  data.title = title;
  data.message = message;
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();

  int chosen = -1;
  int shown = -1;
  std::string zenityProblem;
  {
    // Marked before the close check, so that no signal falls between them.
    platform::BoxShowing showing;
    if (platform::CloseSignalReceived()) return AnswerClosedBox(message, title, type);
    const std::optional<int> answer = platform::ShowZenityBox(layout, title, message, &zenityProblem);
    if (platform::CloseSignalReceived()) return AnswerClosedBox(message, title, type);
    if (answer) return *answer;
    shown = SDL_ShowMessageBox(&data, &chosen);
  }
  if (platform::CloseSignalReceived()) return AnswerClosedBox(message, title, type);
  if (shown != 0) {
    platform::WriteBoxToStandardError(title, message,
                                      "message box not shown: " + zenityProblem + "; SDL: " + SDL_GetError());
    return 0;
  }
  // Closed by the window manager without a button: the same as Escape.
  return chosen == -1 ? escapeId : chosen;
}
