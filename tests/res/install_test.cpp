// `make install` (cmake --install) into a scratch DESTDIR: the program, the
// desktop entry and its icons land where a freedesktop desktop finds them,
// the manual page where man finds it, the AppStream metainfo where software
// centres read it; each passes the checker its readers use.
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

// Reads the file as raw bytes, so icons and gzip data come back unchanged. A file that cannot be
// opened gives an empty string and no error; a test then notices it through a search that finds
// nothing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tells whether the shell would find `program`, so that a test can skip a checker that is not
// installed. For PATH "/usr/bin:/bin" (13 characters) the first round takes 0 to 8, the second 9
// to 13, and `at` becomes 14, past the size, which ends the loop.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // PATH may be unset, and a std::string must not be built from a null pointer.
  std::string dirs = path != nullptr ? path : "";
  for (size_t at = 0; at <= dirs.size();) {
    // The last folder has no colon after it: find gives npos, and the minimum turns that into the
    // end of the string.
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    // An empty entry (end == at) is passed over; without that check the path tried would be "/"
    // plus the program's name.
    if (end > at && access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// One installation into a fresh DESTDIR with prefix /usr, removed afterwards.
class Installed : public ::testing::Test {
 protected:
  // Runs once for the whole suite, since installing is slow and the tests just read the result.
  static void SetUpTestSuite() {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char scratch[] = "/tmp/globe-install.XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    destdir_ = scratch;
    Environment env;
    // CMake puts DESTDIR in front of the prefix: a file meant for /usr/bin lands in the scratch
    // folder's usr/bin, and the machine's own /usr is left alone.
    env.Set("DESTDIR", destdir_.string());
    // The result is kept, not judged here; SetUp judges it, so that a failed installation shows in
    // the tests themselves with cmake's output.
    result_ = RunCommand({GLOBE_CMAKE, "--install", GLOBE_BUILD_DIR, "--prefix", "/usr"}, env,
                         std::chrono::seconds(60));
    root_ = destdir_ / "usr";
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // destdir_ is still empty when mkdtemp failed, and then there is nothing to remove. The
    // error_code overload keeps a failed removal from throwing.
    if (!destdir_.empty()) fs::remove_all(destdir_, ignored);
  }
  // A fatal failure in SetUp keeps the test's body from running, so no test goes on to look
  // through a half-installed tree.
  void SetUp() override {
    ASSERT_TRUE(result_.Succeeded()) << "cmake --install: " << result_.status.Describe() << "\n"
                                     << result_.output;
  }

  // Static because GoogleTest makes a new fixture object for each test, while the installation has
  // to outlast them.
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
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string pixels = std::to_string(size);
    // Size 16, for example, is share/icons/hicolor/16x16/apps/globe.png and must equal
    // globe-16.png of the resource folder byte for byte.
    const fs::path icon = root_ / "share/icons/hicolor" / (pixels + "x" + pixels) / "apps/globe.png";
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    EXPECT_EQ(ReadFile(icon), ReadFile(res + "/globe-" + pixels + ".png")) << icon;
  }
  // Nothing is installed outside the prefix.
  for (const fs::directory_entry& entry : fs::directory_iterator(destdir_)) {
    // The iterator does not descend, so this looks at the top level of the scratch folder, where
    // "usr" is the one name allowed.
    EXPECT_EQ(entry.path().filename(), "usr");
  }
}

TEST_F(Installed, DesktopEntryStartsTheProgramWithItsIcon) {
  const std::string entry = ReadFile(root_ / "share/applications/globe.desktop");
  // rfind with position 0 can match nowhere but at the start, so the group header has to be the
  // very first line.
  ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  for (const char* line :
       {"\nType=Application\n", "\nExec=globe\n", "\nIcon=globe\n", "\nTerminal=false\n"}) {
    // The newlines on both sides make this a match of the whole line: "Exec=globe --x" would not
    // pass for "Exec=globe".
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

// The screensaver: XScreenSaver's hack and its settings file in the folders
// XScreenSaver reads, and MATE's theme naming the hack by its full path.
TEST_F(Installed, TheScreensaverLiesWhereXScreenSaverAndMateLookForIt) {
  const fs::path hack = root_ / "libexec/xscreensaver/globe";
  ASSERT_TRUE(fs::is_regular_file(hack));
  // The bit for others counts here, not the owner's: the screensaver runs as the desktop's user,
  // who seldom owns the installed file.
  EXPECT_NE(fs::status(hack).permissions() & fs::perms::others_exec, fs::perms::none);
  const std::string settings = ReadFile(root_ / "share/xscreensaver/config/globe.xml");
  for (const char* part : {"<screensaver name=\"globe\"", "gl=\"yes\"", "<command arg=\"--root\"/>",
                           "arg-set=\"--fps\"", "<_description>"}) {
    EXPECT_NE(settings.find(part), std::string::npos) << part;
  }
  const fs::path theme = root_ / "share/applications/screensavers/globe.desktop";
  const std::string entry = ReadFile(theme);
  // The path is the final one under /usr, without the scratch folder in front, because the entry
  // is read after the tree is in its real place.
  EXPECT_NE(entry.find("\nExec=/usr/libexec/xscreensaver/globe\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nCategories=Screensaver;\n"), std::string::npos) << entry;
  // The skip comes after the checks that need no tool, so those still count on a machine without
  // the validator.
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const CommandResult check =
      RunCommand({"desktop-file-validate", theme.string()}, Environment(), std::chrono::seconds(20));
  EXPECT_TRUE(check.Succeeded()) << check.status.Describe() << "\n" << check.output;
}

TEST_F(Installed, ManualPageIsCompressedInSectionSixAndLintClean) {
  const fs::path page = root_ / "share/man/man6/globe.6.gz";
  ASSERT_TRUE(fs::is_regular_file(page));
  const std::string bytes = ReadFile(page);
  // A gzip header has ten fixed bytes; asserting them first keeps the substr calls below in range.
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << "gzip";
  // Bytes 4 to 7 of the header hold the modification time. The count constructor is needed, as a
  // literal of null characters would compare as an empty string.
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "no timestamp, so packages build reproducibly";

  const CommandResult text =
      RunCommand({"gzip", "-dc", page.string()}, Environment(), std::chrono::seconds(10));
  ASSERT_TRUE(text.Succeeded());
  // GLOBE_VERSION is a string literal joined to its neighbours at compile time, so a page that
  // names another version than the build fails here.
  for (const char* part : {".TH GLOBE 6 ", "\"globe " GLOBE_VERSION "\"", ".SH ENVIRONMENT", "DISPLAY",
                           "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", ".SH EXIT STATUS", ".SH FILES", "Esc"}) {
    EXPECT_NE(text.output.find(part), std::string::npos) << part;
  }
  // Without mandoc or man just that block is left out, and the checks above still decide the test.
  if (OnPath("mandoc")) {
    const CommandResult lint = RunCommand({"mandoc", "-T", "lint", page.string()}, Environment(),
                                          std::chrono::seconds(20), {}, true);
    EXPECT_TRUE(lint.Succeeded()) << lint.output;
    EXPECT_EQ(lint.output, "");
  }
  if (OnPath("man")) {
    // What lintian runs: groff's warnings, on standard error.
    Environment env;
    // A fixed locale and width keep the user's own settings from changing what groff warns about.
    env.Set("LC_ALL", "C.UTF-8").Set("MANWIDTH", "80");
    // The order of the redirections matters: standard error first goes to the captured output,
    // then the page itself to /dev/null; the other way round both would vanish. The path arrives
    // as $0, so the shell does not parse it as part of the script.
    const CommandResult render =
        RunCommand({"sh", "-c", "man --warnings -E UTF-8 -l \"$0\" 2>&1 >/dev/null", page.string()}, env,
                   std::chrono::seconds(20));
    EXPECT_TRUE(render.Succeeded()) << render.output;
    EXPECT_EQ(render.output, "");
  }
}

TEST_F(Installed, AppStreamMetainfoDescribesTheProgramAndValidates) {
  const fs::path metainfo = root_ / "share/metainfo/invalid.globe.Globe.metainfo.xml";
  ASSERT_TRUE(fs::is_regular_file(metainfo));
  const std::string xml = ReadFile(metainfo);
  for (const char* part :
       {"<component type=\"desktop-application\">", "<id>invalid.globe.Globe</id>", "<name>Globe</name>",
        "<summary>", "<description>", "<screenshot type=\"default\">", "<category>Graphics</category>",
        "<content_rating type=\"oars-1.1\"", "<release version=\"" GLOBE_VERSION "\"",
        "<binary>globe</binary>"}) {
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  }
  // The launchable names the desktop entry that is installed beside it.
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">globe.desktop</launchable>"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(root_ / "share/applications/globe.desktop"));

  if (!OnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (tools/deps.sh test)";
  // Without --no-net the result would depend on whether the addresses in the file can be reached
  // from the test machine.
  const CommandResult check =
      RunCommand({"appstreamcli", "validate", "--no-net", "--no-color", metainfo.string()}, Environment(),
                 std::chrono::seconds(30), {}, true);
  EXPECT_TRUE(check.Succeeded()) << check.output;
  EXPECT_EQ(check.output.find("\nE: "), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("\nW: "), std::string::npos) << check.output;
}

TEST_F(Installed, CopyrightLiesWithTheDocumentation) {
  const std::string copyright = ReadFile(root_ / "share/doc/globe/copyright");
  // As with the desktop entry, position 0 demands that the format line opens the file.
  EXPECT_EQ(
      copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos);
}

}  // namespace
