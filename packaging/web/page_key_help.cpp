// Lays out the page: page_key_help TEMPLATE PAGE writes the template with
// the program's key help in it (key_help.h). Run at build time.
#include <fstream>
#include <iostream>
#include <sstream>

#include "key_help.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: page_key_help TEMPLATE PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  if (!in) {
    std::cerr << "page_key_help: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text = page.str();
  const std::string filled = FillPageKeyHelp(text);
  if (filled == text) {
    std::cerr << "page_key_help: " << argv[1] << " has no line @PAGE_KEY_HELP@\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << filled;
  return out.good() ? 0 : 1;
}
