/*
 * Starts a private Xorg on the dummy driver from a generated configuration and stops it again. The
 * constructor checks for root, the program and the driver before it creates anything, and an unmet
 * condition leaves its reason and returns early. An empty display string is what marks the server
 * as not ready, so the destructor has to cope with an object that stopped at any of these stages.
 */
#include "xorg_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "x_server.h"

namespace e2e {
namespace {

// Timings are the VESA ones; the dummy driver only needs them consistent.
constexpr char kConfig[] = R"(Section "Monitor"
  Identifier "Monitor0"
  HorizSync 28.0-80.0
  VertRefresh 48.0-75.0
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Device"
  Identifier "Card0"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Screen"
  Identifier "Screen0"
  Device "Card0"
  Monitor "Monitor0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768" "800x600" "640x480"
    Virtual 1024 768
  EndSubSection
EndSection
)";

// Collects every log line with Xorg's error mark, not just the last ones, and joins them: two
// lines give "first | second". A file that cannot be opened gives "".
std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  for (int kept = 0; std::getline(in, line);) {
    if (line.find("(EE)") == std::string::npos) continue;
    last += (kept++ ? " | " : "") + line;
  }
  return last;
}

// Needs a shell because `command` is built into it. The name becomes part of the shell line, so it
// must be a plain program name.
bool Executable(const std::string& program) {
  return RunCommand({"sh", "-c", "command -v " + program}, Environment(), std::chrono::seconds(5))
      .Succeeded();
}

}  // namespace

XorgDummyServer::XorgDummyServer() {
  namespace fs = std::filesystem;
  if (geteuid() != 0) {
    problem_ = "Xorg with a config file of its own needs root";
    return;
  }
  if (!Executable("Xorg")) {
    problem_ = "Xorg is not installed (xserver-xorg-core)";
    return;
  }
  if (!fs::exists("/usr/lib/xorg/modules/drivers/dummy_drv.so")) {
    problem_ = "the dummy video driver is not installed (xserver-xorg-video-dummy)";
    return;
  }
  // mkdtemp writes the final name into this array, so it cannot be a string literal.
  char scratch[] = "/tmp/globe-xorg.XXXXXX";
  if (mkdtemp(scratch) == nullptr) {
    problem_ = "cannot make a scratch folder";
    return;
  }
  dir_ = scratch;
  std::ofstream(dir_ + "/xorg.conf") << kConfig;
  StartedXServer started =
      StartXServer({"Xorg", "-displayfd", "3", "-config", dir_ + "/xorg.conf", "-noreset", "-nolisten", "tcp",
                    "-novtswitch", "-sharevts", "-logfile", dir_ + "/xorg.log"},
                   std::chrono::seconds(20));
  // Kept even when no display number came, so that the destructor can stop the server.
  server_ = std::move(started.server);
  display_ = started.display;
  if (display_.empty()) problem_ = "Xorg did not start: " + Tail(dir_ + "/xorg.log");
}

XorgDummyServer::~XorgDummyServer() {
  if (server_.Signal(SIGTERM)) server_.WaitFor(std::chrono::seconds(5));
  // The server has to be gone before its folder is removed, since its log is in there.
  server_.Kill();
  std::error_code ignored;
  // The path is empty when the constructor returned before making the folder.
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

Environment XorgDummyServer::Env() const {
  Environment env;
  env.Set("DISPLAY", display_);
  return env;
}

}  // namespace e2e
