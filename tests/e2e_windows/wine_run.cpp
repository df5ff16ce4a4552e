/*
 * Sets up a Wine prefix in a temporary folder and an openbox for a scenario to run in. Both
 * constructors wait until their part is usable and keep the outcome in ready_; the destructors end
 * the processes, and the prefix's folder goes too.
 */
#include "wine_run.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

namespace e2e {

using std::chrono::seconds;

std::string WhyNoWindowsExecutable() {
  if (access(GLOBE_WINDOWS_EXE, R_OK) == 0) return "";
  return std::string(GLOBE_WINDOWS_EXE) +
         " is not built: make windows builds it (make test WINDOWS=0 leaves the Windows build out)";
}

WinePrefix::WinePrefix() {
  char tmpl[] = "/tmp/globe-wine-e2e.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return;
  // Kept before the prefix is made, so the destructor also clears up after a failed attempt.
  path_ = tmpl;
  // The first run in a build tree makes the template: about 10 s.
  ready_ = RunCommand({GLOBE_WITH_WINE, "--template", GLOBE_WINE_TEMPLATE, "--make-prefix", path_},
                      Environment(), seconds(120))
               .Succeeded();
}

WinePrefix::~WinePrefix() {
  if (path_.empty()) return;
  const Environment env = Env(Environment());
  RunCommand({"wineserver", "-k"}, env, seconds(10));
  // Waits for the server to be gone: it saves the registry as it ends, into the folder removed
  // next.
  RunCommand({"wineserver", "-w"}, env, seconds(10));
  RunCommand({"rm", "-rf", path_}, Environment(), seconds(30));
}

bool WinePrefix::RegistryHolds(const std::string& text) const {
  // wineserver has surely saved the registry to these files once it ends, so programs in the
  // prefix should have finished first.
  RunCommand({"wineserver", "-w"}, Env(Environment()), seconds(30));
  return RunCommand({"grep", "-qF", text, path_ + "/system.reg", path_ + "/user.reg"}, Environment(),
                    seconds(10))
      .Succeeded();
}

Environment WinePrefix::Env(Environment display) const {
  // Disabling mscoree and mshtml keeps a new prefix from offering to install Mono and Gecko.
  display.Set("WINEPREFIX", path_)
      .Set("WINEDEBUG", "-all")
      .Set("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
      .Unset("WINESERVER");
  return display;
}

WindowManager::WindowManager(const Environment& display) {
  ChildProcess::Options quiet;
  quiet.quiet = true;
  process_ = ChildProcess::Start({"openbox", "--sm-disable"}, display, quiet);
  ready_ = process_.Started() && PollUntil(seconds(10), [&] {
             const CommandResult check =
                 RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, display, seconds(5));
             // xprop also succeeds when the property is missing, so its output decides.
             return check.Succeeded() && check.output.find("window id") != std::string::npos;
           });
}

WindowManager::~WindowManager() {
  if (process_.Signal(SIGTERM)) process_.WaitFor(seconds(3));
}

}  // namespace e2e
