// The command line: how it splits into arguments, which of them the program
// answers, and what it prints then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GlobeApp.h"

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> args;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheArgumentsBack) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().args) << "[" << GetParam().line << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"--help", {"--help"}},
                      SplitCase{" a\tb  c ", {"a", "b", "c"}},
                      SplitCase{"\"a --version\" b", {"a --version", "b"}}, SplitCase{"x\"y z\"w", {"xy zw"}},
                      SplitCase{"\"\"", {""}},
                      SplitCase{R"(a\\b)", {R"(a\\b)"}},              // backslashes alone are literal
                      SplitCase{R"("a\\" b)", {R"(a\)", "b"}},        // 2n before a quote: n, quote ends
                      SplitCase{R"(a\"b)", {R"(a"b)"}},               // 2n + 1: n and a literal quote
                      SplitCase{R"("\\\"--help")", {R"(\"--help)"}},  // both inside quotes
                      SplitCase{"\"open", {"open"}}));                // an unclosed quote runs to the end

struct RequestCase {
  const char* line;
  CommandLineRequest request;
};

class ReadCommandLineTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ReadCommandLineTest, AnswersOnlyTheTwoOptions) {
  EXPECT_EQ(ReadCommandLine(GetParam().line), GetParam().request) << "[" << GetParam().line << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCommandLineTest,
    ::testing::Values(RequestCase{nullptr, CommandLineRequest::Run}, RequestCase{"", CommandLineRequest::Run},
                      RequestCase{"--help", CommandLineRequest::Help},
                      RequestCase{"--version", CommandLineRequest::Version},
                      RequestCase{"-x file --version", CommandLineRequest::Version},
                      RequestCase{"--version --help", CommandLineRequest::Version},
                      RequestCase{"--help --version", CommandLineRequest::Help},
                      RequestCase{"\"--help\"", CommandLineRequest::Help},
                      RequestCase{"-h -v --fullscreen /?", CommandLineRequest::Run},
                      RequestCase{"--versions --help=1 -version", CommandLineRequest::Run},
                      RequestCase{"\"a --version\"", CommandLineRequest::Run}));

// InitApplication prints the answer and stops the start-up; the framework
// then ends the program with exit code 0.
class InitApplicationTest : public ::testing::Test {
 protected:
  std::string Run(const char* line, BOOL* result) {
    std::string copy = line;
    app_.m_lpCmdLine = copy.data();
    ::testing::internal::CaptureStdout();
    *result = app_.InitApplication();
    return ::testing::internal::GetCapturedStdout();
  }
  CGlobeApp app_;
};

TEST_F(InitApplicationTest, VersionPrintsTheVersionAndStops) {
  BOOL result = TRUE;
  EXPECT_EQ(Run("--version", &result), "globe 1.0.0.1\n");
  EXPECT_FALSE(result);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(InitApplicationTest, HelpPrintsUsageKeysAndTheManualPageAndStops) {
  BOOL result = TRUE;
  const std::string usage = Run("--help", &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(usage.rfind("Usage: globe", 0), 0u) << usage;
  for (const char* part : {"Left", "Right", "Up", "Down", "Esc", "--version", "man 6 globe"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST_F(InitApplicationTest, AnyOtherCommandLineStartsQuietly) {
  BOOL result = FALSE;
  EXPECT_EQ(Run("-x --verbose file.txt", &result), "");
  EXPECT_TRUE(result);
}

}  // namespace
