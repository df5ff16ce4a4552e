/*
 * Checks the pure decisions behind a message box as tables of flags and expected results, without
 * opening a box. The first two tests read the layout computed from the flags, its buttons with
 * their keys and its icon. The last checks what a close answers, which must agree with the button
 * that the layout gives the Escape key.
 */
#include "platform_core_decisions/box_layout.h"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <vector>

#include "platform/win32/message_box.h"

namespace {

using platform::BoxIcon;
using platform::MessageBoxLayout;

TEST(MessageBoxLayout, ButtonsAndKeysFollowTheButtonFlags) {
  struct Case {
    const char* name;
    UINT flags;
    std::vector<platform::BoxButton> buttons;
  };
  // The two booleans are returnKey and escapeKey. A lone OK button takes both, so either key
  // dismisses the box.
  const Case cases[] = {
      {"MB_OK", MB_OK, {{IDOK, "OK", true, true}}},
      {"MB_OK with an icon", MB_OK | MB_ICONSTOP, {{IDOK, "OK", true, true}}},
      {"MB_OKCANCEL", MB_OKCANCEL, {{IDOK, "OK", true, false}, {IDCANCEL, "Cancel", false, true}}},
      {"MB_YESNO", MB_YESNO | MB_ICONQUESTION, {{IDYES, "Yes", true, false}, {IDNO, "No", false, true}}},
      {"MB_YESNO with exclamation",
       MB_YESNO | MB_ICONEXCLAMATION,
       {{IDYES, "Yes", true, false}, {IDNO, "No", false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = MessageBoxLayout(c.flags);
    // Stops the test on a count mismatch, since the loop below indexes both lists. Comparing by
    // index also fixes the buttons' order.
    ASSERT_EQ(layout.buttons.size(), c.buttons.size());
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ(layout.buttons[i].id, c.buttons[i].id);
      EXPECT_EQ(layout.buttons[i].label, c.buttons[i].label);
      EXPECT_EQ(layout.buttons[i].returnKey, c.buttons[i].returnKey);
      EXPECT_EQ(layout.buttons[i].escapeKey, c.buttons[i].escapeKey);
    }
  }
}

TEST(MessageBoxLayout, IconFollowsTheIconFlags) {
  struct Case {
    UINT flags;
    BoxIcon icon;
  };
  // MB_OK is zero and carries no icon bits, yet expects Information. In Win32, MB_ICONEXCLAMATION
  // (0x30) contains the bits of MB_ICONSTOP (0x10) and MB_ICONQUESTION (0x20), so testing single
  // bits would confuse them.
  const Case cases[] = {
      {MB_OK, BoxIcon::Information},
      {MB_OK | MB_ICONSTOP, BoxIcon::Error},
      {MB_OK | MB_ICONERROR, BoxIcon::Error},
      {MB_OK | MB_ICONEXCLAMATION, BoxIcon::Warning},
      {MB_YESNO | MB_ICONEXCLAMATION, BoxIcon::Warning},
      {MB_YESNO | MB_ICONQUESTION, BoxIcon::Question},
      {MB_OK | MB_ICONQUESTION, BoxIcon::Question},
      {MB_OK | MB_ICONINFORMATION, BoxIcon::Information},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBoxLayout(c.flags).icon, c.icon) << "flags 0x" << std::hex << c.flags;
  }
}

// A close while a box is open: a question before any window ends the
// program (no answer); every other box answers as Escape would.
TEST(AnswerWhenClosing, AQuestionBeforeAnyWindowEndsTheProgramAndAnythingElseAnswersAsEscape) {
  struct Case {
    const char* name;
    UINT flags;
    bool programHasWindow;
    std::optional<int> answer;
  };
  // The number of buttons decides, not the icon: MB_OKCANCEL without a question icon still gives
  // no answer at start-up.
  const Case cases[] = {
      {"a question at start-up", MB_YESNO | MB_ICONQUESTION, false, std::nullopt},
      {"OK or Cancel at start-up", MB_OKCANCEL, false, std::nullopt},
      {"a question with a window", MB_YESNO | MB_ICONQUESTION, true, IDNO},
      {"OK or Cancel with a window", MB_OKCANCEL, true, IDCANCEL},
      {"a notice at start-up", MB_OK | MB_ICONSTOP, false, IDOK},
      {"a notice with a window", MB_OK | MB_ICONEXCLAMATION, true, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional equals only another empty one, so an answer of 0 would not pass for
    // nullopt.
    EXPECT_EQ(platform::AnswerWhenClosing(c.flags, c.programHasWindow), c.answer);
  }
}

}  // namespace
