#include "weston_server.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr char kSocket[] = "globe-test";
constexpr int kMargin = 64;
constexpr std::chrono::milliseconds kToolTimeout = 5s;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The desktop in one flat colour without a panel, so that every pixel of
// the output that is not that colour belongs to a client; no screen
// locking or blanking while a test runs.
std::string Configuration() {
  char colour[16];
  std::snprintf(colour, sizeof colour, "0xff%02x%02x%02x", kWestonBackground.r, kWestonBackground.g,
                kWestonBackground.b);
  return std::string("[shell]\nbackground-color=") + colour + "\npanel-position=none\nlocking=false\n";
}

}  // namespace

WestonServer::WestonServer(int width, int height, bool xwayland) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // A margin around the output, for the pointer to enter it from.
  xvfb_ = std::make_unique<XvfbServer>(std::to_string(width + kMargin) + "x" +
                                       std::to_string(height + kMargin) + "x24");
  if (!xvfb_->Ready()) {
    problem_ = "Xvfb " + size + " did not start";
    return;
  }
  outer_ = std::make_unique<XDisplay>(xvfb_->Env());
  char dir[] = "/tmp/globe-weston.XXXXXX";  // mode 700, as XDG_RUNTIME_DIR must be
  if (mkdtemp(dir) == nullptr) {
    problem_ = "cannot make a runtime folder";
    return;
  }
  dir_ = dir;
  socket_ = kSocket;
  const std::string config = dir_ + "/weston.ini";
  const std::string log = dir_ + "/weston.log";
  std::ofstream(config) << Configuration();

  std::vector<std::string> argv = {"weston",
                                   "--backend=x11-backend.so",
                                   "--socket=" + socket_,
                                   "--width=" + std::to_string(width),
                                   "--height=" + std::to_string(height),
                                   "--config=" + config,
                                   "--log=" + log,
                                   "--idle-time=0"};
  if (xwayland) argv.push_back("--xwayland");
  Environment env = xvfb_->Env();
  env.Set("XDG_RUNTIME_DIR", dir_).Unset("WAYLAND_DISPLAY").Unset("WAYLAND_SOCKET");
  // Its own standard error holds nothing the log does not.
  ChildProcess::Options options;
  options.errors = dir_ + "/weston.stderr";
  weston_ = ChildProcess::Start(argv, env, options);
  if (!weston_.Started()) {
    problem_ = "cannot start weston";
    return;
  }
  // Ready once its socket is there and its output shows the desktop.
  const bool up = PollUntil(10s, [&] {
    if (!weston_.Running()) return false;
    if (!std::filesystem::exists(dir_ + "/" + socket_)) return false;
    for (const XWindow& window : outer_->Windows()) {
      if (window.title.rfind("Weston Compositor", 0) == 0) output_ = window.id;
    }
    if (output_.empty()) return false;
    const auto shot = Capture();
    // The bottom corners: the pointer starts at the top left or the centre.
    return shot && shot->width == width && shot->At(0, height - 1) == kWestonBackground &&
           shot->At(width - 1, height - 1) == kWestonBackground;
  });
  if (!up) {
    problem_ = weston_.Running() ? "weston did not show its desktop" : "weston ended at start-up";
    if (const auto shot = Capture()) {
      const Rgb corner = shot->At(0, 0);
      problem_ += " (" + std::to_string(shot->width) + "x" + std::to_string(shot->height) + ", top left " +
                  std::to_string(corner.r) + "," + std::to_string(corner.g) + "," + std::to_string(corner.b) +
                  ")";
    }
    problem_ += "; its log:\n" + ReadFile(log) + ReadFile(options.errors);
    return;
  }
  // The output's window takes the outer server's keyboard focus now, before
  // any client: Weston hands the keyboard to the client it last had when
  // its window gets the focus, and a later first focus would take it from a
  // box that has appeared meanwhile.
  if (!RunCommand({"xdotool", "windowfocus", "--sync", output_}, outer_->Env(), kToolTimeout).Succeeded()) {
    problem_ = "cannot focus weston's window";
    return;
  }
  if (xwayland) {
    // "xserver listening on display :1"
    static const std::regex listening(R"(xserver listening on display (:\d+))");
    std::smatch m;
    const std::string text = ReadFile(log);
    if (std::regex_search(text, m, listening)) {
      xwayland_ = m[1];
    } else {
      problem_ = "weston started no XWayland; its log:\n" + text;
    }
  }
}

bool WestonServer::Stop() {
  // Weston ends its own helper clients and XWayland.
  if (weston_.Signal(SIGTERM)) weston_.WaitFor(5s);
  weston_.Kill();
  return !weston_.Running();
}

WestonServer::~WestonServer() {
  Stop();  // then the outer server goes
  if (!dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
}

Environment WestonServer::WaylandEnv() const {
  Environment env;
  env.Unset("DISPLAY")
      .Set("WAYLAND_DISPLAY", socket_)
      .Set("XDG_RUNTIME_DIR", dir_)
      .Set("SDL_VIDEODRIVER", "wayland");
  return env;
}

Environment WestonServer::XWaylandEnv() const {
  Environment env;
  env.Set("DISPLAY", xwayland_)
      .Unset("WAYLAND_DISPLAY")
      .Set("XDG_RUNTIME_DIR", dir_)
      .Set("SDL_VIDEODRIVER", "x11");
  return env;
}

std::optional<Image> WestonServer::Capture() const {
  if (output_.empty()) return std::nullopt;
  return outer_->Capture(output_);
}

bool WestonServer::PressKeys(const std::vector<std::string>& keys) const {
  return outer_->PressKeys(output_, keys);
}

bool WestonServer::MovePointer(int x, int y) const {
  // The compositor takes the pointer's position from its entering the
  // output and its motion there, so the pointer comes in from the margin
  // beside the output and then moves to the target.
  int right = 0, bottom = 0;
  for (const XWindow& window : outer_->Windows()) {
    if (window.id == output_) right = window.x + window.width, bottom = window.y + window.height;
  }
  return RunCommand({"xdotool",
                     "mousemove",
                     std::to_string(right + kMargin / 2),
                     std::to_string(bottom + kMargin / 2),
                     "sleep",
                     "0.1",
                     "mousemove",
                     "--window",
                     output_,
                     std::to_string(x - 1),
                     std::to_string(y - 1),
                     "sleep",
                     "0.1",
                     "mousemove",
                     "--window",
                     output_,
                     std::to_string(x),
                     std::to_string(y),
                     "sleep",
                     "0.1"},
                    outer_->Env(), kToolTimeout)
      .Succeeded();
}

bool WestonServer::Click(int x, int y) const {
  return MovePointer(x, y) && RunCommand({"xdotool", "click", "1"}, outer_->Env(), kToolTimeout).Succeeded();
}

std::optional<ScreenMode> WestonServer::OutputMode() const {
  Environment env = WaylandEnv();
  // Its standard error only says that it is deprecated.
  const CommandResult info = RunCommand({"weston-info"}, env, kToolTimeout, "", /*withErrors=*/true);
  if (!info.Succeeded()) return std::nullopt;
  // "width: 1024 px, height: 768 px, refresh: 60.000 Hz,\n\t\tflags: current preferred"
  static const std::regex current(
      R"(width: (\d+) px, height: (\d+) px, refresh: [^\n]*\n\s*flags: [^\n]*current)");
  std::smatch m;
  if (!std::regex_search(info.output, m, current)) return std::nullopt;
  ScreenMode mode;
  mode.width = std::stoi(m[1]);
  mode.height = std::stoi(m[2]);
  return mode;
}

std::string WestonServer::Log() const {
  return dir_.empty() ? "" : ReadFile(dir_ + "/weston.log");
}

}  // namespace e2e
