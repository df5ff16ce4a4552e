// The Debian package as a user meets it: built by the same script as `make
// package` (the test package_deb_build, run first), checked by lintian,
// installed with apt-get, started from /usr/bin on a private X server, and
// purged without leaving a file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "globe_session.h"
#include "program_texts.h"
#include "x_display.h"
#include "xvfb_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kPackage[] = "globe";
const fs::path kBuild = GLOBE_DEB_BUILD;

void Note(const std::string& text) {
  std::printf("[ measured ] %s\n", text.c_str());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CommandResult Command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 60s) {
  return RunCommand(argv, Environment(), timeout);
}

std::string Architecture() {
  const auto lines = Lines(Command({"dpkg", "--print-architecture"}).output);
  return lines.empty() ? "" : lines[0];
}

// The package the build made: globe_<version>-1_<arch>.deb.
fs::path DebFile() {
  return kBuild / (std::string(kPackage) + "_" + GLOBE_VERSION + "-1_" + Architecture() + ".deb");
}

std::string Field(const fs::path& deb, const std::string& name) {
  const auto lines = Lines(Command({"dpkg-deb", "--field", deb.string(), name}).output);
  return lines.empty() ? "" : lines[0];
}

// Every file and link in the package (no directories), as absolute paths.
std::set<std::string> PackagedFiles(const fs::path& deb) {
  std::set<std::string> files;
  for (const std::string& line : Lines(Command({"dpkg-deb", "--contents", deb.string()}).output)) {
    if (line.empty() || line[0] == 'd') continue;
    const size_t at = line.find(" ./");
    if (at == std::string::npos) continue;
    std::string path = line.substr(at + 2);
    path = path.substr(0, path.find(" -> "));  // a link's target
    files.insert(path);
  }
  return files;
}

// The folders the package puts files in.
std::vector<fs::path> PackagedFolders(const fs::path& deb) {
  std::vector<fs::path> folders;
  for (const std::string& line : Lines(Command({"dpkg-deb", "--contents", deb.string()}).output)) {
    const size_t at = line.find(" ./");
    if (!line.empty() && line[0] == 'd' && at != std::string::npos) folders.emplace_back(line.substr(at + 2));
  }
  return folders;
}

// What lies in the package's folders and anywhere in /etc: the places its
// files, or files its scripts made, would be left in. The caches that
// desktop tools rebuild for all packages are not counted.
std::set<std::string> Surroundings(const std::vector<fs::path>& folders) {
  std::set<std::string> found;
  auto add = [&](const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (name != "icon-theme.cache" && name != "mimeinfo.cache") found.insert(entry.path().string());
  };
  std::error_code error;
  for (const fs::path& folder : folders) {
    for (const auto& entry : fs::directory_iterator(folder, error)) add(entry);
  }
  for (const auto& entry : fs::recursive_directory_iterator("/etc", error)) add(entry);
  return found;
}

// Every file and link below `root`, as paths relative to it with a leading /.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory() || entry.is_symlink())
      files.insert("/" + fs::relative(entry.path(), root).string());
  }
  return files;
}

bool Installed() {
  const CommandResult status = Command({"dpkg-query", "--show", "--showformat=${Status}", kPackage});
  return status.Succeeded() && status.output == "install ok installed";
}

bool OnPath(const std::string& program) {
  return Command({"sh", "-c", "command -v " + program}).Succeeded();
}

class DebPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    deb_ = DebFile();
    ASSERT_TRUE(fs::is_regular_file(deb_)) << deb_ << " was not built (see the test package_deb_build)";
  }
  fs::path deb_;
};

TEST_F(DebPackage, NamesItsVersionAndTheDependenciesComputedFromTheBinary) {
  EXPECT_EQ(Field(deb_, "Package"), kPackage);
  EXPECT_EQ(Field(deb_, "Version"), std::string(GLOBE_VERSION) + "-1");
  EXPECT_EQ(Field(deb_, "Architecture"), Architecture());
  const std::string depends = Field(deb_, "Depends");
  Note("Depends: " + depends);
  // The libraries the program links, each with the version dpkg-shlibdeps
  // derives from the symbols it uses, and the GL library SDL opens itself.
  for (const char* library : {"libc6 (>= ", "libsdl2-2.0-0 (>= ", "libfontconfig1 (>= ", "libfreetype6 (>= ",
                              "libstdc++6 (>= ", "libglu1-mesa | libglu1", "libopengl0", "libgl1"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library;
  }
  // The desktop's own message boxes, and window decorations on Wayland.
  EXPECT_EQ(Field(deb_, "Recommends"), "zenity, libdecor-0-plugin-1-cairo");
  // The screensaver is for XScreenSaver and MATE's screensaver, which the
  // program does without: enhanced, never depended on.
  EXPECT_EQ(Field(deb_, "Enhances"), "xscreensaver, mate-screensaver");
  EXPECT_EQ(depends.find("screensaver"), std::string::npos) << depends;
  EXPECT_FALSE(Field(deb_, "Description").empty());
}

// Whatever `cmake --install` lays out is packaged (a helper program added
// to the install rules included), plus the files only the package carries.
TEST_F(DebPackage, HoldsWhatTheInstallLaysOutAndItsOwnDebianFiles) {
  char scratch[] = "/tmp/globe-deb-install.XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const fs::path destdir = scratch;
  Environment env;
  env.Set("DESTDIR", destdir.string());
  const CommandResult install =
      RunCommand({GLOBE_CMAKE, "--install", kBuild.string(), "--prefix", "/usr"}, env, 60s);
  ASSERT_TRUE(install.Succeeded()) << install.output;
  std::set<std::string> expected = FilesBelow(destdir);
  fs::remove_all(destdir);
  expected.insert("/usr/share/doc/globe/changelog.Debian.gz");
  expected.insert("/usr/share/lintian/overrides/globe");

  const std::set<std::string> packaged = PackagedFiles(deb_);
  EXPECT_EQ(packaged, expected);
  for (const char* path :
       {"/usr/bin/globe", "/usr/share/applications/globe.desktop",
        "/usr/share/metainfo/invalid.globe.Globe.metainfo.xml", "/usr/share/man/man6/globe.6.gz",
        "/usr/share/doc/globe/copyright", "/usr/share/icons/hicolor/16x16/apps/globe.png",
        "/usr/share/icons/hicolor/256x256/apps/globe.png", "/usr/libexec/xscreensaver/globe",
        "/usr/share/xscreensaver/config/globe.xml", "/usr/share/applications/screensavers/globe.desktop"}) {
    EXPECT_EQ(packaged.count(path), 1u) << path;
  }
}

TEST_F(DebPackage, LintianReportsNoErrorAndNoWarning) {
  if (!OnPath("lintian")) GTEST_SKIP() << "lintian is not installed (tools/deps.sh test)";
  const CommandResult check =
      Command({"lintian", "--info", "--fail-on", "error,warning", deb_.string()}, 120s);
  Note("lintian: " + (check.output.empty() ? std::string("(nothing)") : check.output));
  EXPECT_TRUE(check.Succeeded()) << check.status.Describe() << "\n" << check.output;
  for (const std::string& line : Lines(check.output)) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
  }
}

Environment AptEnvironment() {
  Environment env;
  env.Set("DEBIAN_FRONTEND", "noninteractive");
  return env;
}

// The machine's package manager may be busy with something else (an upgrade,
// another install): apt waits for its lock this long instead of failing.
const std::string kWaitForTheLock = "DPkg::Lock::Timeout=60";

// Purges the package when the test ends, however it ends.
class Installation {
 public:
  ~Installation() {
    if (Installed()) {
      RunCommand({"apt-get", "purge", "-y", "-o", kWaitForTheLock, kPackage}, AptEnvironment(), 120s);
    }
  }
};

TEST_F(DebPackage, InstallsRunsAndPurgesWithoutATrace) {
  if (geteuid() != 0) GTEST_SKIP() << "installing a package needs root: run the tests as root (CI does)";
  if (Installed()) {
    GTEST_SKIP() << "a globe package is installed already; the test does not replace it (dpkg --purge globe)";
  }
  const std::vector<fs::path> folders = PackagedFolders(deb_);
  const std::set<std::string> before = Surroundings(folders);
  Installation installation;
  const CommandResult install = RunCommand(
      {"apt-get", "install", "-y", "--no-install-recommends", "-o", kWaitForTheLock, deb_.string()},
      AptEnvironment(), 180s, {}, /*withErrors=*/true);
  ASSERT_TRUE(install.Succeeded()) << install.output;
  ASSERT_TRUE(Installed());

  std::vector<std::string> listed = Lines(Command({"dpkg", "--listfiles", kPackage}).output);
  std::vector<std::string> files;
  for (const std::string& path : listed) {
    if (!fs::is_directory(fs::symlink_status(path))) files.push_back(path);
  }
  for (const std::string& path : files) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
  ASSERT_NE(access("/usr/bin/globe", X_OK), -1);

  const CommandResult version = Command({"/usr/bin/globe", "--version"});
  EXPECT_TRUE(version.Succeeded());
  EXPECT_EQ(version.output, std::string("globe ") + GLOBE_VERSION + "\n");
  Environment noManPath;
  noManPath.Unset("MANPATH");
  const CommandResult man = RunCommand({"man", "-w", "globe"}, noManPath, 30s);
  EXPECT_TRUE(man.Succeeded()) << man.status.Describe();
  EXPECT_EQ(man.output, "/usr/share/man/man6/globe.6.gz\n");

  // The installed program, the one the menu entry's Exec=globe finds.
  {
    XvfbServer server("1024x768x24");
    ASSERT_TRUE(server.Ready());
    XDisplay display(server.Env());
    GlobeSession globe(display, "/usr/bin/globe");
    ASSERT_TRUE(globe.Started());
    ASSERT_TRUE(globe.Answer(kStartCaption, "Escape")) << "no \"" << kStartCaption << "\" box";
    const auto window = globe.WaitForMainWindow(kMainTitle);
    ASSERT_TRUE(window.has_value()) << "no window titled \"" << kMainTitle << "\"";
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 480);
    EXPECT_TRUE(globe.WaitForGlobe(80).has_value()) << "the globe was never drawn";
    ASSERT_TRUE(display.PressKeys(window->id, {"Escape"}));
    const auto status = globe.Process().WaitFor(2s);
    ASSERT_TRUE(status.has_value()) << "still running 2 s after Esc";
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  }

  const CommandResult purge = RunCommand({"apt-get", "purge", "-y", "-o", kWaitForTheLock, kPackage},
                                         AptEnvironment(), 180s, {}, /*withErrors=*/true);
  ASSERT_TRUE(purge.Succeeded()) << purge.output;
  EXPECT_FALSE(Installed());
  EXPECT_NE(Command({"dpkg-query", "--show", "--showformat=${Status}", kPackage}).output,
            "install ok installed");
  for (const std::string& path : files)
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path << " is left";
  // The package's own folders are gone too; shared ones stay with the files
  // of other packages in them.
  for (const std::string& path : listed) {
    if (fs::is_directory(path)) {
      EXPECT_FALSE(fs::is_empty(path)) << path << " is left empty";
    }
  }
  EXPECT_FALSE(fs::exists("/usr/share/doc/globe"));
  // Nothing else was left either, by the package's scripts or by its files.
  const std::set<std::string> after = Surroundings(folders);
  for (const std::string& path : after) EXPECT_EQ(before.count(path), 1u) << path << " was left";
  for (const std::string& path : before) EXPECT_EQ(after.count(path), 1u) << path << " went away";
}

}  // namespace
}  // namespace e2e
