// The keys and what each does, as --help, the README, the manual page, the
// Windows README and the web page tell them, against the one list the program keeps
// (window/Controls.h): each document lists the same entries, in the same
// order, in the same words. The web page's lists are written into its
// template when the page is laid out (packaging/web/key_help.h); the page
// checked is that template filled as the build fills it.
#include "window/Controls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "key_help.h"

namespace {

// (keys, effect), as a document names them.
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries TheList() {
  Entries entries;
  for (const KeyControl& control : g_keyControls) entries.emplace_back(control.pszNames, control.pszEffect);
  return entries;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string HelpOutput() {
  const std::string command = std::string("'") + GLOBE_EXE + "' --help";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The indented lines after `heading` (and its underline, if any) up to the
// first blank one, each "  keys   effect" with at least two blanks between.
Entries IndentedList(const std::string& text, const std::string& heading) {
  const std::vector<std::string> lines = Lines(text);
  Entries entries;
  size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  if (++i < lines.size() && lines[i].find_first_not_of('-') == std::string::npos) ++i;
  for (; i < lines.size() && !Trim(lines[i]).empty(); ++i) {
    const std::string line = Trim(lines[i]);
    const size_t gap = line.find("  ");
    if (gap == std::string::npos) {
      entries.emplace_back(line, "");
    } else {
      entries.emplace_back(line.substr(0, gap), Trim(line.substr(gap)));
    }
  }
  return entries;
}

// The rows of the Markdown table whose header is "| key | effect |".
Entries MarkdownTable(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  Entries entries;
  size_t i = 0;
  while (i < lines.size() && lines[i] != "| key | effect |") ++i;
  for (i += 2; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
    std::vector<std::string> cells;
    std::istringstream row(lines[i].substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
    entries.emplace_back(cells.size() > 0 ? cells[0] : "", cells.size() > 1 ? cells[1] : "");
  }
  return entries;
}

// A roff text line or font request as the page shows it: .B joins its
// arguments with blanks, .BR, .RB and the like alternate fonts and join them
// without; quotes group; "\-" is a hyphen.
std::string RoffText(const std::string& line) {
  std::string shown;
  if (line.rfind(".", 0) != 0) {
    shown = line;
  } else {
    const size_t space = line.find(' ');
    const std::string request = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    const bool alternating = request.size() == 2;
    std::vector<std::string> args;
    for (size_t i = space; i != std::string::npos && i < line.size();) {
      i = line.find_first_not_of(' ', i);
      if (i == std::string::npos) break;
      if (line[i] == '"') {
        const size_t end = line.find('"', i + 1);
        args.push_back(line.substr(i + 1, end - i - 1));
        i = end == std::string::npos ? end : end + 1;
      } else {
        const size_t end = line.find(' ', i);
        args.push_back(line.substr(i, end - i));
        i = end;
      }
    }
    for (size_t a = 0; a < args.size(); ++a) shown += (a > 0 && !alternating ? " " : "") + args[a];
  }
  for (size_t at; (at = shown.find("\\-")) != std::string::npos;) shown.replace(at, 2, "-");
  return shown;
}

// The tagged paragraphs of the manual page's KEYS section: the tag line,
// then the text lines up to the next request.
Entries ManualPageKeys(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  Entries entries;
  size_t i = 0;
  while (i < lines.size() && lines[i] != ".SH KEYS") ++i;
  for (++i; i < lines.size() && lines[i].rfind(".SH", 0) != 0 && lines[i].rfind(".PP", 0) != 0;) {
    if (lines[i].rfind(".TP", 0) != 0 || i + 1 >= lines.size()) {
      ++i;
      continue;
    }
    const std::string keys = RoffText(lines[i + 1]);
    std::string effect;
    for (i += 2; i < lines.size() && lines[i].rfind(".", 0) != 0; ++i) {
      effect += (effect.empty() ? "" : " ") + RoffText(lines[i]);
    }
    entries.emplace_back(keys, effect);
  }
  return entries;
}

// A list of the web page: the <dt> and <dd> pairs of its <dl id="`id`">,
// each <dt> as shown or, with `spoken`, as a screen reader says it (its
// aria-label where it has one).
Entries PageKeys(const std::string& html, const std::string& id = "keys", bool spoken = false) {
  Entries entries;
  const size_t start = html.find("<dl id=\"" + id + "\">");
  const size_t end = html.find("</dl>", start);
  if (start == std::string::npos || end == std::string::npos) return entries;
  const std::string list = html.substr(start, end - start);
  const auto element = [&](const std::string& tag, size_t from, size_t* after) {
    size_t open = list.find("<" + tag, from);
    while (open != std::string::npos && list[open + tag.size() + 1] != '>' &&
           list[open + tag.size() + 1] != ' ') {
      open = list.find("<" + tag, open + 1);
    }
    if (open == std::string::npos) return std::string();
    const size_t text = list.find('>', open) + 1;
    const size_t close = list.find("</" + tag + ">", text);
    *after = close;
    const std::string attributes = list.substr(open + tag.size() + 1, text - 1 - (open + tag.size() + 1));
    const std::string label = " aria-label=\"";
    const size_t at = attributes.find(label);
    if (spoken && at != std::string::npos) {
      const size_t start = at + label.size();
      return attributes.substr(start, attributes.find('"', start) - start);
    }
    return list.substr(text, close - text);
  };
  for (size_t at = 0;;) {
    size_t afterKeys = std::string::npos, afterEffect = std::string::npos;
    const std::string keys = element("dt", at, &afterKeys);
    if (afterKeys == std::string::npos) break;
    const std::string effect = element("dd", afterKeys, &afterEffect);
    entries.emplace_back(keys, effect);
    if (afterEffect == std::string::npos) break;
    at = afterEffect;
  }
  return entries;
}

std::string Show(const Entries& entries) {
  std::string shown;
  for (const auto& [keys, effect] : entries) shown += "  [" + keys + "] [" + effect + "]\n";
  return shown;
}

TEST(Controls, EveryDocumentListsTheProgramsKeysInItsWords) {
  const std::string source = GLOBE_SOURCE_DIR;
  const struct {
    const char* document;
    Entries entries;
  } documents[] = {
      {"globe --help", IndentedList(HelpOutput(), "Keys:")},
      {"README.md", MarkdownTable(ReadFile(source + "/README.md"))},
      {"packaging/globe.6", ManualPageKeys(ReadFile(source + "/packaging/globe.6"))},
      {"packaging/windows/README.txt",
       IndentedList(ReadFile(source + "/packaging/windows/README.txt"), "Keys")},
      {"the web page (packaging/web/index.html.in)",
       PageKeys(FillPageKeyHelp(ReadFile(source + "/packaging/web/index.html.in")))},
  };
  const Entries list = TheList();
  ASSERT_FALSE(list.empty());
  for (const auto& d : documents) {
    EXPECT_EQ(d.entries, list) << d.document << " lists\n"
                               << Show(d.entries) << "the program's list is\n"
                               << Show(list);
  }
}

// On a touch screen the page names the on-screen keys instead (their faces,
// as the buttons show them), with the same effects in the same order.
TEST(Controls, TheWebPageNamesTheOnScreenKeysWithTheSameEffects) {
  const Entries touch =
      PageKeys(FillPageKeyHelp(ReadFile(std::string(GLOBE_SOURCE_DIR) + "/packaging/web/index.html.in")),
               "touch-words");
  const Entries expected = {
      {"&#x25C0; &#x25B6;", "move the globe left or right"},
      {"&#x25B2; &#x25BC;", "move the globe away or nearer"},
      {"Esc", "quit"},
  };
  ASSERT_EQ(touch.size(), TheList().size()) << Show(touch);
  EXPECT_EQ(touch, expected) << Show(touch);
  // A screen reader says the keys' names, as the program's list has them.
  const Entries spoken =
      PageKeys(FillPageKeyHelp(ReadFile(std::string(GLOBE_SOURCE_DIR) + "/packaging/web/index.html.in")),
               "touch-words", true);
  EXPECT_EQ(spoken, TheList()) << Show(spoken);
}

}  // namespace
