/*
 * Splits the command line into arguments, looks among them for the first option it knows, and
 * builds the texts those options print. ReadCommandLine works on the output of SplitCommandLine,
 * so quoting is resolved before an option is compared. UsageText takes its key lines from
 * g_keyControls, the table of key controls, so the help follows that table.
 */
#include "app/CommandLine.h"

#include "window/Controls.h"

std::vector<std::string> SplitCommandLine(const char* cmdLine) {
  std::vector<std::string> args;
  if (cmdLine == nullptr) return args;
  const char* p = cmdLine;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return args;
    std::string arg;
    bool quoted = false;
    for (; *p != '\0' && (quoted || (*p != ' ' && *p != '\t')); ++p) {
      // Backslashes are held back until the next character shows whether they escape a quote:
      // three before a quote give one backslash and a literal quote.
      size_t backslashes = 0;
      while (*p == '\\') {
        ++backslashes;
        ++p;
      }
      if (*p == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg += '"';
        } else {
          quoted = !quoted;
        }
      } else {
        arg.append(backslashes, '\\');
        // Leaves before the loop's ++p, which would step past the terminator.
        if (*p == '\0') break;
        if (!quoted && (*p == ' ' || *p == '\t')) break;
        arg += *p;
      }
    }
    // Reached for an empty pair of quotes too, which gives an empty argument.
    args.push_back(arg);
  }
}

CommandLineRequest ReadCommandLine(const char* cmdLine) {
  for (const std::string& arg : SplitCommandLine(cmdLine)) {
    if (arg == "--help") return CommandLineRequest::Help;
    if (arg == "--version") return CommandLineRequest::Version;
  }
  return CommandLineRequest::Run;
}

namespace {

// One line of the usage: a key or an option at column 3, its meaning at
// column 16.
std::string UsageLine(const std::string& name, const char* meaning) {
  // Pads the name to 13 characters, so --help gets 7 spaces; a longer name still gets one.
  return "  " + name + std::string(name.size() < 13 ? 13 - name.size() : 1, ' ') + meaning + "\n";
}

}  // namespace

const char* UsageText() {
  // Built on the first call and kept, so the returned pointer stays valid.
  static const std::string text = [] {
    std::string usage =
        "Usage: globe [--help | --version]\n"
        "\n"
        "A globe whose relief grows while you watch: every frame a random plane\n"
        "through its centre raises one side of the surface and lowers the other.\n"
        "At start-up it asks whether to run full screen (640 x 480); otherwise it\n"
        "opens a 640 x 480 window.\n"
        "\n"
        "Keys:\n";
    for (const KeyControl& control : g_keyControls) usage += UsageLine(control.pszNames, control.pszEffect);
    usage += "\nOptions:\n";
    usage += UsageLine("--help", "show this help and exit");
    usage += UsageLine("--version", "show the version and exit");
    usage += "\nMore in the manual page, man 6 globe (on Windows: README.txt).\n";
    return usage;
  }();
  return text.c_str();
}

const char* VersionText() {
  return "globe " GLOBE_VERSION "\n";
}
