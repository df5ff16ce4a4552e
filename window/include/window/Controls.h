// The keys the main frame answers and what each does, in the words users
// read: written once here. --help prints this list, and a test checks the
// README, the manual page and the Windows README against it. The keys'
// behaviour is CMainFrame::OnKeyDown; a test checks that it answers exactly
// the keys listed here.
#pragma once

#include "platform/win32.h"

struct KeyControl {
  UINT keys[2];           // virtual-key codes; 0 where one key is named
  const char* pszNames;   // "Left, Right"
  const char* pszEffect;  // "move the globe left or right"
};

inline constexpr KeyControl g_keyControls[] = {
    {{VK_LEFT, VK_RIGHT}, "Left, Right", "move the globe left or right"},
    {{VK_UP, VK_DOWN}, "Up, Down", "move the globe away or nearer"},
    {{VK_ESCAPE, 0}, "Esc", "quit"},
};
