// The Windows downloads as a user meets them, made by the same script as
// `make windows-package` from the Windows build's globe.exe: the zip, and the
// installer run under Wine in a prefix of the test's own: silent install,
// the installed program started from Program Files, silent uninstall
// leaving no file and no registry entry behind.
//
// GLOBE_WINDOWS_EXE names another globe.exe than the Windows build's (the
// cache variable GLOBE_WINDOWS_BUILD, build-windows/ by default).
// Without one (no Windows build yet) the tests are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "program_texts.h"
#include "scratch_folder.h"
#include "wine_command.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kVersion = GLOBE_VERSION;
constexpr char kUninstallKey[] = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Globe)";
constexpr char kInstalledExe[] = R"(C:\Program Files\Globe\globe.exe)";
constexpr char kInstalledUninstaller[] = R"(C:\Program Files\Globe\uninstall.exe)";

fs::path WindowsExe() {
  const char* chosen = std::getenv("GLOBE_WINDOWS_EXE");
  return chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::path(GLOBE_WINDOWS_EXE);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool OnPath(const std::string& program) {
  return RunCommand({"sh", "-c", "command -v " + program}, Environment(), 5s).Succeeded();
}

// The installer and the zip, made into `out`.
struct Downloads {
  fs::path installer, zip;
};

class WindowsPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = WindowsExe();
    if (!fs::is_regular_file(exe_)) {
      GTEST_SKIP() << exe_ << " does not exist: no Windows build to package yet (make windows builds it)";
    }
    if (!OnPath("makensis")) GTEST_SKIP() << "makensis is not installed (tools/deps.sh test installs nsis)";
    ASSERT_FALSE(scratch_.Path().empty());
    const CommandResult made = RunCommand({std::string(GLOBE_SOURCE_DIR) + "/tools/windows-package.sh",
                                           exe_.string(), (scratch_.Path() / "out").string()},
                                          Environment(), 120s, {}, /*withErrors=*/true);
    ASSERT_TRUE(made.Succeeded()) << made.output;
    downloads_.installer = scratch_.Path() / "out" / ("globe-" + kVersion + "-setup.exe");
    downloads_.zip = scratch_.Path() / "out" / ("globe-" + kVersion + "-win64.zip");
    ASSERT_TRUE(fs::is_regular_file(downloads_.installer));
    ASSERT_TRUE(fs::is_regular_file(downloads_.zip));
  }

  // The screensaver the package script takes from beside globe.exe.
  fs::path Screensaver() const { return exe_.parent_path() / "globe.scr"; }

  fs::path exe_;
  ScratchFolder scratch_{"globe-windows"};
  Downloads downloads_;
};

TEST_F(WindowsPackage, ZipHoldsTheProgramAndAReadmeForWindowsUsers) {
  const std::string folder = "globe-" + kVersion;
  const CommandResult list =
      RunCommand({"cmake", "-E", "tar", "tf", downloads_.zip.string()}, Environment(), 30s);
  ASSERT_TRUE(list.Succeeded());
  std::set<std::string> entries;
  for (const std::string& line : Lines(list.output)) entries.insert(line);
  EXPECT_EQ(entries, (std::set<std::string>{folder + "/", folder + "/globe.exe", folder + "/globe.scr",
                                            folder + "/README.txt"}));

  const fs::path unpacked = scratch_.Path() / "unpacked";
  fs::create_directories(unpacked);
  Environment env;
  const CommandResult extract = RunCommand(
      {"sh", "-c", "cd \"$0\" && cmake -E tar xf \"$1\"", unpacked.string(), downloads_.zip.string()}, env,
      30s);
  ASSERT_TRUE(extract.Succeeded());
  EXPECT_EQ(ReadFile(unpacked / folder / "globe.exe"), ReadFile(exe_));
  EXPECT_EQ(ReadFile(unpacked / folder / "globe.scr"), ReadFile(Screensaver()));
  const std::string readme = ReadFile(unpacked / folder / "README.txt");
  EXPECT_NE(readme.find("Globe " + kVersion + "\r\n"), std::string::npos) << "CRLF line ends";
  EXPECT_EQ(readme.find("\n"), readme.find("\r\n") + 1);
  for (const char* part : {"Esc", "Fullscreen", "Uninstall", "--version"}) {
    EXPECT_NE(readme.find(part), std::string::npos) << part;
  }
}

// A Wine prefix of the test's own, with Wine's desktop integration off so
// that nothing lands outside the scratch folder.
class WinePrefix {
 public:
  explicit WinePrefix(const fs::path& root) : root_(root) {
    fs::create_directories(root / "home");
    env_.Set("WINEPREFIX", (root / "prefix").string())
        .Set("HOME", (root / "home").string())
        .Set("WINEDEBUG", "-all")
        .Set("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
        .Unset("DISPLAY")
        .Unset("WAYLAND_DISPLAY");
  }
  ~WinePrefix() { RunCommand({"wineserver", "-k"}, env_, 30s); }

  const Environment& Env() const { return env_; }
  fs::path DriveC() const { return root_ / "prefix" / "drive_c"; }

  // Runs a Windows program to its end.
  CommandResult Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 60s) const {
    return RunCommand(WineCommand(argv), env_, timeout, {}, /*withErrors=*/true);
  }
  // The same, then waits for the prefix's server to end: every process it
  // started has ended (an NSIS uninstaller goes on in a copy of itself) and
  // the registry is saved to its files.
  CommandResult RunToTheEnd(const std::vector<std::string>& argv) const {
    CommandResult result = Run(argv, 120s);
    RunCommand({"wineserver", "-w"}, env_, 120s);
    return result;
  }
  // How often `text` occurs in the saved registry.
  int InRegistry(const std::string& text) const {
    int count = 0;
    for (const char* hive : {"system.reg", "user.reg"}) {
      const std::string saved = ReadFile(root_ / "prefix" / hive);
      for (size_t at = saved.find(text); at != std::string::npos; at = saved.find(text, at + 1)) ++count;
    }
    return count;
  }

  bool Boot() const {
    const bool booted = RunCommand({"wineboot", "-i"}, env_, 180s, {}, true).Succeeded();
    RunCommand({"wineserver", "-w"}, env_, 120s);
    return booted && fs::is_directory(DriveC());
  }

 private:
  fs::path root_;
  Environment env_;
};

// Every file below drive_c, as a path relative to it.
std::set<std::string> FilesOf(const fs::path& driveC) {
  std::set<std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(driveC, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (!it->is_directory()) files.insert(fs::relative(it->path(), driveC).string());
  }
  return files;
}

// The values under a registry key as `reg query` prints them: name -> data.
std::vector<std::pair<std::string, std::string>> RegistryValues(const std::string& output) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const std::string& line : Lines(output)) {
    std::istringstream in(line);
    std::string name, type;
    if (!(in >> name >> type) || type.rfind("REG_", 0) != 0) continue;
    std::string data;
    std::getline(in >> std::ws, data);
    values.emplace_back(name, data);
  }
  return values;
}

std::string Value(const std::vector<std::pair<std::string, std::string>>& values, const std::string& name) {
  for (const auto& [n, data] : values) {
    if (n == name) return data;
  }
  return "<none>";
}

// A shell link (.lnk) that carries an icon location naming `target`.
bool LinkHasIcon(const std::string& link, const std::string& target) {
  if (link.size() < 0x4c || link[0] != 0x4c) return false;
  const unsigned flags = static_cast<unsigned char>(link[0x14]) | static_cast<unsigned char>(link[0x15]) << 8;
  constexpr unsigned kHasIconLocation = 0x40;
  std::string wide;  // the target as the link's UTF-16 strings hold it
  for (const char c : target) wide += std::string{c, '\0'};
  return (flags & kHasIconLocation) != 0 &&
         (link.find(wide) != std::string::npos || link.find(target) != std::string::npos);
}

TEST_F(WindowsPackage, InstallsSilentlyRunsAndUninstallsWithoutATrace) {
  if (!OnPath("wine")) GTEST_SKIP() << "wine is not installed (tools/deps.sh test)";
  WinePrefix wine(scratch_.Path());
  ASSERT_TRUE(wine.Boot()) << "wineboot could not make a prefix";
  const std::set<std::string> before = FilesOf(wine.DriveC());
  const int mentionsBefore = wine.InRegistry("Globe");
  ASSERT_FALSE(wine.Run({"reg", "query", kUninstallKey}).Succeeded()) << "registered before the install";

  const CommandResult install = wine.RunToTheEnd({downloads_.installer.string(), "/S"});
  ASSERT_TRUE(install.Succeeded()) << install.status.Describe() << "\n" << install.output;

  // The files, under Program Files.
  const fs::path folder = wine.DriveC() / "Program Files" / "Globe";
  EXPECT_EQ(ReadFile(folder / "globe.exe"), ReadFile(exe_));
  EXPECT_TRUE(fs::is_regular_file(folder / "README.txt"));
  EXPECT_TRUE(fs::is_regular_file(folder / "uninstall.exe"));
  // The screensaver, in the 64-bit system folder, where Screen Saver
  // Settings list the .scr files.
  const fs::path screensaver = wine.DriveC() / "windows" / "system32" / "globe.scr";
  EXPECT_EQ(ReadFile(screensaver), ReadFile(Screensaver()));
  EXPECT_FALSE(fs::exists(wine.DriveC() / "windows" / "syswow64" / "globe.scr")) << "redirected to SysWOW64";
  // The Start-menu shortcut, with the program's icon.
  const fs::path shortcut =
      wine.DriveC() / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Globe.lnk";
  ASSERT_TRUE(fs::is_regular_file(shortcut));
  EXPECT_TRUE(LinkHasIcon(ReadFile(shortcut), kInstalledExe));
  // The entry in Add/Remove Programs.
  const CommandResult key = wine.Run({"reg", "query", kUninstallKey});
  ASSERT_TRUE(key.Succeeded()) << "no uninstall entry";
  const auto values = RegistryValues(key.output);
  EXPECT_EQ(Value(values, "DisplayName"), "Globe");
  EXPECT_EQ(Value(values, "DisplayVersion"), kVersion);
  EXPECT_EQ(Value(values, "Publisher"), "Globe Team");
  EXPECT_EQ(Value(values, "DisplayIcon"), std::string(kInstalledExe) + ",0");
  EXPECT_EQ(Value(values, "UninstallString"), "\"" + std::string(kInstalledUninstaller) + "\"");
  EXPECT_EQ(Value(values, "QuietUninstallString"), "\"" + std::string(kInstalledUninstaller) + "\" /S");
  const CommandResult programs = wine.Run({"uninstaller", "--list"});
  EXPECT_NE(programs.output.find("Globe"), std::string::npos) << programs.output;

  // The installed program: question, No, window, Esc, exit code 0. Wine's
  // windows get keys reliably only under a window manager.
  {
    XvfbServer server("1024x768x24");
    ASSERT_TRUE(server.Ready());
    Environment env = wine.Env();
    env.Set("DISPLAY", server.Display());
    XDisplay display(env);
    ChildProcess::Options quiet;
    quiet.quiet = true;
    ChildProcess manager = ChildProcess::Start({"openbox", "--sm-disable"}, env, quiet);
    ASSERT_TRUE(manager.Started()) << "openbox is needed (tools/deps.sh test)";
    ASSERT_TRUE(PollUntil(10s, [&] {
      const CommandResult check = RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, env, 5s);
      return check.Succeeded() && check.output.find("window id") != std::string::npos;
    })) << "openbox did not start";

    GlobeSession globe(display, WineCommand({kInstalledExe}), display.Env());
    ASSERT_TRUE(globe.Started());
    ASSERT_TRUE(globe.Answer(kStartCaption, "n", 60s)) << "no \"" << kStartCaption << "\" box";
    const auto window = globe.WaitForMainWindow(kMainTitle, 30s);
    ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
    ASSERT_TRUE(display.PressKeys(window->id, {"Escape"}));
    const auto status = globe.Process().WaitFor(15s);
    ASSERT_TRUE(status.has_value()) << "still running 15 s after Esc";
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
    RunCommand({"wineserver", "-w"}, wine.Env(), 30s);
  }

  EXPECT_GT(wine.InRegistry("Globe"), mentionsBefore);

  const CommandResult uninstall = wine.RunToTheEnd({kInstalledUninstaller, "/S"});
  EXPECT_TRUE(uninstall.Succeeded()) << uninstall.status.Describe() << "\n" << uninstall.output;
  EXPECT_FALSE(fs::exists(folder)) << "Program Files\\Globe is left";
  EXPECT_FALSE(fs::exists(shortcut)) << "the Start-menu shortcut is left";
  EXPECT_FALSE(fs::exists(screensaver)) << "globe.scr is left in the system folder";
  EXPECT_FALSE(wine.Run({"reg", "query", kUninstallKey}).Succeeded()) << "the uninstall entry is left";
  EXPECT_EQ(wine.Run({"uninstaller", "--list"}).output.find("Globe"), std::string::npos);
  const std::set<std::string> after = FilesOf(wine.DriveC());
  for (const std::string& path : after) EXPECT_EQ(before.count(path), 1u) << path << " was left";
  RunCommand({"wineserver", "-w"}, wine.Env(), 60s);
  EXPECT_EQ(wine.InRegistry("Globe"), mentionsBefore) << "registry entries are left";
}

}  // namespace
}  // namespace e2e
