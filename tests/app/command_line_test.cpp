// The command line: how it splits into arguments, which of them the program
// answers, and what it prints then.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GlobeApp.h"

namespace {

// Each case has a name for the test list; failures show the line itself.
struct SplitCase {
  const char* name;
  // Kept unsplit, exactly as the splitter receives it, so the blanks, quotes and backslashes in it
  // are part of the case.
  const char* line;
  // The expected arguments in order. An empty vector means no argument at all, which differs from
  // a vector holding one empty string.
  std::vector<std::string> args;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it, so
// it has to stay in the same namespace as SplitCase.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheArgumentsBack) {
  // Comparing whole vectors checks the count and order of the arguments as well as their text. The
  // brackets in the message make leading and trailing blanks visible.
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().args) << "[" << GetParam().line << "]";
}

// Quotes group without splitting: x"y z"w is one argument, xy zw. In the both_in_quotes case,
// three backslashes before a quote are 2 * 1 + 1, so they give one backslash and a literal quote,
// and the group stays open until the last quote.
INSTANTIATE_TEST_SUITE_P(Lines, SplitCommandLineTest,
                         ::testing::Values(SplitCase{"empty", "", {}}, SplitCase{"blanks", "   \t ", {}},
                                           SplitCase{"one", "--help", {"--help"}},
                                           SplitCase{"spaces_and_tabs", " a\tb  c ", {"a", "b", "c"}},
                                           SplitCase{
                                               "quoted_blanks", "\"a --version\" b", {"a --version", "b"}},
                                           SplitCase{"quotes_inside", "x\"y z\"w", {"xy zw"}},
                                           SplitCase{"empty_quotes", "\"\"", {""}},
                                           // Backslashes alone are literal; 2n before a quote give n
                                           // and the quote ends the group; 2n + 1 give n and a
                                           // literal quote.
                                           SplitCase{"backslashes", R"(a\\b)", {R"(a\\b)"}},
                                           SplitCase{"even_backslashes", R"("a\\" b)", {R"(a\)", "b"}},
                                           SplitCase{"odd_backslashes", R"(a\"b)", {R"(a"b)"}},
                                           SplitCase{"both_in_quotes", R"("\\\"--help")", {R"(\"--help)"}},
                                           SplitCase{"unclosed_quote", "\"open", {"open"}}));

struct RequestCase {
  const char* name;
  // May be null: the "none" case stands for a program started with no command line, and expects
  // the same answer as an empty one.
  const char* line;
  CommandLineRequest request;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadCommandLineTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ReadCommandLineTest, AnswersOnlyTheTwoOptions) {
  EXPECT_EQ(ReadCommandLine(GetParam().line), GetParam().request) << GetParam().name;
}

// The first option recognised decides, so swapping --help and --version swaps the answer, and
// unknown arguments before it are passed over. Matching is on whole arguments after splitting:
// "--help" in quotes still counts, while --help=1 or --version inside a longer quoted argument
// does not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCommandLineTest,
    ::testing::Values(RequestCase{"none", nullptr, CommandLineRequest::Run},
                      RequestCase{"empty", "", CommandLineRequest::Run},
                      RequestCase{"help", "--help", CommandLineRequest::Help},
                      RequestCase{"version", "--version", CommandLineRequest::Version},
                      RequestCase{"version_among_others", "-x file --version", CommandLineRequest::Version},
                      RequestCase{"version_first", "--version --help", CommandLineRequest::Version},
                      RequestCase{"help_first", "--help --version", CommandLineRequest::Help},
                      RequestCase{"help_quoted", "\"--help\"", CommandLineRequest::Help},
                      RequestCase{"short_and_windows_forms", "-h -v --fullscreen /?",
                                  CommandLineRequest::Run},
                      RequestCase{"near_misses", "--versions --help=1 -version", CommandLineRequest::Run},
                      RequestCase{"inside_an_argument", "\"a --version\"", CommandLineRequest::Run}));

// InitApplication prints the answer and stops the start-up; the framework
// then ends the program with exit code 0.
class InitApplicationTest : public ::testing::Test {
 protected:
  // Returns what InitApplication wrote to standard output and hands its return value back through
  // result.
  std::string Run(const char* line, BOOL* result) {
    // m_lpCmdLine is given a writable buffer, which a string literal could not provide. The copy
    // lives only until Run returns, so InitApplication has to be called in here.
    std::string copy = line;
    app_.m_lpCmdLine = copy.data();
    ::testing::internal::CaptureStdout();
    *result = app_.InitApplication();
    // Ends the capture and restores standard output; each capture has to be closed before another
    // begins.
    return ::testing::internal::GetCapturedStdout();
  }
  CGlobeApp app_;
};

TEST_F(InitApplicationTest, VersionPrintsTheVersionAndStops) {
  // Starts as the opposite of the expected value, so the check below passes only if Run stored a
  // result.
  BOOL result = TRUE;
  EXPECT_EQ(Run("--version", &result), "globe 1.0.0.1\n");
  EXPECT_FALSE(result);
  // The start-up stopped before any main window was set.
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(InitApplicationTest, HelpPrintsUsageKeysAndTheManualPageAndStops) {
  BOOL result = TRUE;
  const std::string usage = Run("--help", &result);
  EXPECT_FALSE(result);
  // With a start position of 0, rfind can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(usage.rfind("Usage: globe", 0), 0u) << usage;
  // Only the presence of each part is checked, leaving order and layout free to change.
  for (const char* part : {"Left", "Right", "Up", "Down", "Esc", "--version", "man 6 globe"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST_F(InitApplicationTest, AnyOtherCommandLineStartsQuietly) {
  BOOL result = FALSE;
  // Unknown options and file names bring no message, not even an error, and the start-up goes on.
  EXPECT_EQ(Run("-x --verbose file.txt", &result), "");
  EXPECT_TRUE(result);
}

}  // namespace
