// The two options the program answers without starting: --help and
// --version. Every other argument is ignored.
#pragma once

#include <string>
#include <vector>

enum class CommandLineRequest { Run, Help, Version };

// Splits a Windows-style command line into its arguments: separated by
// spaces or tabs; double quotes group and are removed; 2n backslashes before
// a quote give n and the quote toggles grouping, 2n + 1 give n and a literal
// quote; other backslashes are literal.
std::vector<std::string> SplitCommandLine(const char* cmdLine);

// What the command line asks for: the first of --help and --version decides;
// without either, the program runs.
CommandLineRequest ReadCommandLine(const char* cmdLine);

// The texts the options print, each ending in a newline.
const char* UsageText();
const char* VersionText();
