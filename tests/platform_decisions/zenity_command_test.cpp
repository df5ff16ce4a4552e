/*
 * Checks how a Windows message box becomes a zenity argument list and how zenity's exit code
 * becomes the box's answer. MessageBoxLayout reads the flags first, and ZenityArguments and
 * ZenityAnswer both work from the layout it returns, so the buttons shown and the answer read rest
 * on the same source.
 */
#include "platform_linux_decisions/zenity_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/message_box.h"

namespace {

using platform::MessageBoxLayout;
using platform::ZenityAnswer;
using platform::ZenityArguments;
using Args = std::vector<std::string>;

TEST(ZenityCommand, EachBoxOfTheProgramGetsItsDialogButtonsAndIcon) {
  struct Case {
    const char* name;
    UINT flags;
    const char* caption;
    const char* text;
    Args expected;
  };
  const char* fallback =
      "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
  // Two buttons make the dialog a --question whatever the icon, so Yes/No with an exclamation mark
  // shows its warning through --icon-name alone. With one button the icon picks --error, --warning
  // or --info, and no icon means --info. Whole lists are compared, so the order counts. Title and
  // text are joined to their options with an equals sign, which keeps a caption such as "-t <b>"
  // from being read as an option.
  const Case cases[] = {
      {"the start-up question",
       MB_YESNO | MB_ICONQUESTION,
       "Start FullScreen?",
       "Would You Like To Run In Fullscreen Mode?",
       {"--question", "--ok-label=Yes", "--cancel-label=No", "--icon-name=dialog-question",
        "--title=Start FullScreen?", "--text=Would You Like To Run In Fullscreen Mode?", "--no-markup",
        "--no-wrap"}},
      {"the offer of windowed mode",
       MB_YESNO | MB_ICONEXCLAMATION,
       "Vemo GL",
       fallback,
       {"--question", "--ok-label=Yes", "--cancel-label=No", "--icon-name=dialog-warning", "--title=Vemo GL",
        std::string("--text=") + fallback, "--no-markup", "--no-wrap"}},
      {"a stop",
       MB_OK | MB_ICONSTOP,
       "ERROR",
       "Program Will Now Close.",
       {"--error", "--ok-label=OK", "--icon-name=dialog-error", "--title=ERROR",
        "--text=Program Will Now Close.", "--no-markup", "--no-wrap"}},
      {"information",
       MB_OK | MB_ICONINFORMATION,
       "SHUTDOWN ERROR",
       "Release Rendering Context Failed.",
       {"--info", "--ok-label=OK", "--icon-name=dialog-information", "--title=SHUTDOWN ERROR",
        "--text=Release Rendering Context Failed.", "--no-markup", "--no-wrap"}},
      {"a warning with OK",
       MB_OK | MB_ICONEXCLAMATION,
       "W",
       "w",
       {"--warning", "--ok-label=OK", "--icon-name=dialog-warning", "--title=W", "--text=w", "--no-markup",
        "--no-wrap"}},
      {"no icon",
       MB_OKCANCEL,
       "C",
       "c",
       {"--question", "--ok-label=OK", "--cancel-label=Cancel", "--icon-name=dialog-information", "--title=C",
        "--text=c", "--no-markup", "--no-wrap"}},
      // Markup, escapes and a leading dash are text like any other.
      {"text as it is",
       MB_OK,
       "-t <b>",
       "a\\nb & <i>c</i> --x",
       {"--info", "--ok-label=OK", "--icon-name=dialog-information", "--title=-t <b>",
        "--text=a\\nb & <i>c</i> --x", "--no-markup", "--no-wrap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZenityArguments(MessageBoxLayout(c.flags), c.caption, c.text), c.expected);
  }
}

TEST(ZenityCommand, ExitCodesAnswerAsReturnAndEscapeDoAndOtherCodesAreNoAnswer) {
  struct Case {
    UINT flags;
    int exitCode;
    std::optional<int> answer;
  };
  // Exit code 0 is the first button and 1 the second, so 1 means IDNO or IDCANCEL. A box with OK
  // alone has just one answer and gives IDOK for both codes. The other codes give an empty
  // optional instead of a button nobody pressed.
  const Case cases[] = {
      {MB_YESNO, 0, IDYES},         {MB_YESNO, 1, IDNO},        {MB_OKCANCEL, 0, IDOK},
      {MB_OKCANCEL, 1, IDCANCEL},   {MB_OK, 0, IDOK},           {MB_OK, 1, IDOK},
      {MB_YESNO, 5, std::nullopt},  {MB_OK, 255, std::nullopt}, {MB_YESNO, 127, std::nullopt},
      {MB_YESNO, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    // std::dec puts the stream back to decimal; without it exit code 127 would be printed as 7f.
    EXPECT_EQ(ZenityAnswer(MessageBoxLayout(c.flags), c.exitCode), c.answer)
        << "flags 0x" << std::hex << c.flags << std::dec << ", exit code " << c.exitCode;
  }
}

}  // namespace
