// The page's key help, written from the program's one list of controls
// (window/Controls.h) when the page is laid out: one list for the keyboard's
// keys, one for the on-screen keys of a touch screen, each a <dl> whose
// entries are the list's, in its order and words.
#pragma once

#include <string>

// The two lists, as the page's lines (ending with a line break).
std::string PageKeyHelp();

// `page` with its line "@PAGE_KEY_HELP@" replaced by PageKeyHelp(); the page
// unchanged when it has no such line.
std::string FillPageKeyHelp(const std::string& page);
