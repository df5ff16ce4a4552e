// `make install` (cmake --install) into a scratch DESTDIR: the program, the
// desktop entry and its icons land where a freedesktop desktop finds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::CommandResult;
using e2e::Environment;
using e2e::RunCommand;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    if (end > at && access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// One installation into a fresh DESTDIR with prefix /usr, removed afterwards.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char scratch[] = "/tmp/globe-install.XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    destdir_ = scratch;
    Environment env;
    env.Set("DESTDIR", destdir_.string());
    result_ = RunCommand({GLOBE_CMAKE, "--install", GLOBE_BUILD_DIR, "--prefix", "/usr"}, env,
                         std::chrono::seconds(60));
    root_ = destdir_ / "usr";
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!destdir_.empty()) fs::remove_all(destdir_, ignored);
  }
  void SetUp() override {
    ASSERT_TRUE(result_.Succeeded()) << "cmake --install: " << result_.status.Describe() << "\n"
                                     << result_.output;
  }

  static fs::path destdir_;
  static fs::path root_;
  static CommandResult result_;
};

fs::path Installed::destdir_;
fs::path Installed::root_;
CommandResult Installed::result_;

TEST_F(Installed, ProgramEntryAndIconsLieUnderThePrefix) {
  const fs::path program = root_ / "bin/globe";
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(fs::is_regular_file(root_ / "share/applications/globe.desktop"));
  // The display guardian lies in the program's own helper folder, out of
  // PATH, where the program looks for it relative to itself.
  const fs::path guardian = root_ / "libexec/globe/globe-display-guardian";
  ASSERT_TRUE(fs::is_regular_file(guardian));
  EXPECT_NE(fs::status(guardian).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_FALSE(fs::exists(root_ / "bin/globe-display-guardian"));
  const std::string res = GLOBE_RES_DIR;
  for (const auto& [size, source] : {std::pair{"16x16", "/globe-16.png"}, {"32x32", "/globe-32.png"}}) {
    const fs::path icon = root_ / "share/icons/hicolor" / size / "apps/globe.png";
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    EXPECT_EQ(ReadFile(icon), ReadFile(res + source)) << icon;
  }
  // Nothing is installed outside the prefix.
  for (const fs::directory_entry& entry : fs::directory_iterator(destdir_)) {
    EXPECT_EQ(entry.path().filename(), "usr");
  }
}

TEST_F(Installed, DesktopEntryStartsTheProgramWithItsIcon) {
  const std::string entry = ReadFile(root_ / "share/applications/globe.desktop");
  ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  for (const char* line :
       {"\nType=Application\n", "\nExec=globe\n", "\nIcon=globe\n", "\nTerminal=false\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  }
  EXPECT_NE(entry.find("\nName="), std::string::npos);
  EXPECT_NE(entry.find("\nComment="), std::string::npos);
  EXPECT_NE(entry.find("\nCategories="), std::string::npos);
}

TEST_F(Installed, DesktopEntryPassesDesktopFileValidate) {
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const CommandResult check =
      RunCommand({"desktop-file-validate", (root_ / "share/applications/globe.desktop").string()},
                 Environment(), std::chrono::seconds(20));
  EXPECT_TRUE(check.Succeeded()) << check.status.Describe() << "\n" << check.output;
  EXPECT_EQ(check.output, "") << "no hints or warnings either";
}

}  // namespace
