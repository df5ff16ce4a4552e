/*
 * Runs the program with its standard error in a temporary file and works on its windows through
 * the display. WaitForMainWindow records the window that Capture shoots, and WaitForGlobe and
 * WaitForFrames poll Capture, so before a successful call they come back empty or false. The
 * session holds the display by reference, so the display must outlive it.
 */
#include "globe_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

std::vector<std::string> Argv(const std::string& executable, const std::vector<std::string>& args) {
  std::vector<std::string> argv{executable};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// mkstemp creates the file under a unique name; only the name is kept. An empty result leaves
// standard error unredirected.
std::string ErrorsFile() {
  char path[] = "/tmp/globe-stderr.XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "";
  close(fd);
  return path;
}

ChildProcess Start(const std::vector<std::string>& argv, const Environment& env, const std::string& errors) {
  ChildProcess::Options options;
  options.errors = errors;
  return ChildProcess::Start(argv, env, options);
}

}  // namespace

GlobeSession::GlobeSession(const XDisplay& display, const std::string& executable,
                           const std::vector<std::string>& args)
    : display_(display),
      errors_(ErrorsFile()),
      process_(Start(Argv(executable, args), display.Env(), errors_)) {}

GlobeSession::GlobeSession(const XDisplay& display, const std::vector<std::string>& argv,
                           const Environment& env)
    : display_(display), errors_(ErrorsFile()), process_(Start(argv, env, errors_)) {}

// Killing the program before reading means it can add nothing after the read. Without a file,
// process_'s own destructor does the killing.
GlobeSession::~GlobeSession() {
  if (errors_.empty()) return;
  process_.Kill();
  const std::string errors = StandardError();
  if (!errors.empty()) std::printf("[ stderr   ] %s", errors.c_str());
  unlink(errors_.c_str());
}

std::string GlobeSession::StandardError() const {
  std::ifstream in(errors_);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool GlobeSession::Answer(const std::string& caption, const std::string& key,
                          std::chrono::milliseconds timeout) {
  const auto box = display_.WaitForWindow(caption, timeout);
  return box && display_.PressKeys(box->id, {key});
}

std::optional<XWindow> GlobeSession::WaitForMainWindow(const std::string& title,
                                                       std::chrono::milliseconds timeout) {
  // Assigned even when the wait fails, which forgets any window found earlier.
  main_ = display_.WaitForWindow(title, timeout);
  return main_;
}

std::optional<Image> GlobeSession::Capture() const {
  if (!main_) return std::nullopt;
  return display_.Capture(main_->id);
}

std::optional<Image> GlobeSession::WaitForGlobe(int top, std::chrono::milliseconds timeout) {
  std::optional<Image> shot;
  PollUntil(timeout, [&] {
    shot = Capture();
    return shot && FindDisc(*shot, top).has_value();
  });
  // After a timeout `shot` still holds the last picture taken, disc or not, so it is tested again.
  if (shot && !FindDisc(*shot, top)) shot.reset();
  return shot;
}

bool GlobeSession::WaitForFrames(int frames, std::chrono::milliseconds timeout) const {
  std::optional<Image> last = Capture();
  int seen = 0;
  return last && PollUntil(
                     timeout,
                     [&] {
                       std::optional<Image> shot = Capture();
                       // Compares with the last differing picture: A, A, B, B, C counts 2. Frames
                       // drawn between two shots count as one.
                       if (shot && *shot != *last) {
                         ++seen;
                         last = std::move(shot);
                       }
                       return seen >= frames;
                     },
                     std::chrono::milliseconds(10));
}

}  // namespace e2e
