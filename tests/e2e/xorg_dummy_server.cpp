/*
 * Runs a private Xorg for as long as the object lives and learns its display number through a
 * pipe. The constructor checks for root and the installed driver, writes the configuration to a
 * new temporary folder, gives the server the pipe's write end as descriptor 3 and reads the number
 * back. display_ is filled only when digits arrived and Ready() rests on it, so Env() is of use
 * only after Ready() is true. The destructor stops the server, then removes the folder.
 */
#include "xorg_dummy_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {
namespace {

// No input devices of its own (the core keyboard and pointer remain, which
// XTEST drives), no VT switching, the three modes in the Monitor section.
constexpr char kConfig[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768" "800x600" "640x480"
    Virtual 1024 768
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen "screen"
EndSection
)";

std::string Tail(const std::string& path, size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  std::string out;
  // Sizes are compared first because the unsigned subtraction would wrap: with a limit of 15, 40
  // lines start at 25 and 10 lines at 0.
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += all[i] + "\n";
  return out;
}

}  // namespace

XorgDummyServer::XorgDummyServer() {
  using Clock = std::chrono::steady_clock;
  if (geteuid() != 0) {
    why_ = "Xorg with the dummy driver runs only as root here (CI runs as root)";
    return;
  }
  if (!RunCommand({"sh", "-c", "command -v Xorg && test -e /usr/lib/xorg/modules/drivers/dummy_drv.so"},
                  Environment(), std::chrono::seconds(5))
           .Succeeded()) {
    why_ = "Xorg or its dummy driver is not installed (xserver-xorg-core, xserver-xorg-video-dummy)";
    return;
  }
  char tmpl[] = "/tmp/globe-xorg.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    why_ = "cannot make a folder for the Xorg configuration";
    return;
  }
  // Set only once the folder exists, since the destructor removes whatever dir_ names.
  dir_ = tmpl;
  // The temporary stream closes at the end of this statement, so the file is complete before Xorg
  // starts.
  std::ofstream(dir_ + "/xorg.conf") << kConfig;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  ChildProcess::Options options;
  options.quiet = true;
  options.fd3 = fds[1];
  server_ = ChildProcess::Start({"Xorg", "-displayfd", "3", "-config", dir_ + "/xorg.conf", "-noreset",
                                 "-nolisten", "tcp", "-novtswitch", "-sharevts", "-logfile", dir_ + "/log"},
                                Environment(), options);
  // With this copy left open, a server that dies would never bring end of file, and the loop would
  // run on to its deadline.
  close(fds[1]);
  std::string number;
  const auto deadline = Clock::now() + Scaled(std::chrono::seconds(10));
  while (server_.Started() && Clock::now() < deadline) {
    pollfd fd = {fds[0], POLLIN, 0};
    // Waits of 100 ms let the loop look at the deadline again; after EINTR revents is still 0, so
    // it just goes round.
    if (poll(&fd, 1, 100) < 0 && errno != EINTR) break;
    if (!(fd.revents & (POLLIN | POLLHUP))) continue;
    char buffer[32];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  // "7\n" has been cut to "7" and gives ":7"; an empty answer or one with other characters leaves
  // display_ empty.
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
    display_ = ":" + number;
  } else {
    why_ = "Xorg did not start; the end of its log:\n" + Tail(dir_ + "/log", 15);
  }
}

XorgDummyServer::~XorgDummyServer() {
  // SIGTERM lets Xorg remove its own lock file and socket.
  if (server_.Signal(SIGTERM)) server_.WaitFor(std::chrono::seconds(5));
  server_.Kill();
  if (!dir_.empty()) RunCommand({"rm", "-rf", dir_}, Environment(), std::chrono::seconds(10));
}

Environment XorgDummyServer::Env() const {
  Environment env;
  env.Set("DISPLAY", display_);
  return env;
}

}  // namespace e2e
