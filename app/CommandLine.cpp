#include "app/CommandLine.h"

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
        if (*p == '\0') break;
        if (!quoted && (*p == ' ' || *p == '\t')) break;
        arg += *p;
      }
    }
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

const char* UsageText() {
  return "Usage: globe [--help | --version]\n"
         "\n"
         "A globe whose relief grows while you watch: every frame a random plane\n"
         "through its centre raises one side of the surface and lowers the other.\n"
         "At start-up it asks whether to run full screen (640 x 480); otherwise it\n"
         "opens a 640 x 480 window.\n"
         "\n"
         "Keys:\n"
         "  Left, Right  move the globe left or right\n"
         "  Up, Down     move the globe away or nearer\n"
         "  Esc          quit\n"
         "\n"
         "Options:\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "More in the manual page, man 6 globe (on Windows: README.txt).\n";
}

const char* VersionText() {
  return "globe " GLOBE_VERSION "\n";
}
