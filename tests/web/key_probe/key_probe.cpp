// A window that takes the keys and keeps each WM_KEYDOWN and WM_KEYUP as
// its window procedure received it. When Left is let go it shows them in a
// message box, one line each: the message's name and its lParam in hex.
#include <cstdio>
#include <string>

#include "platform/afx.h"

namespace {

std::string g_keys;

LRESULT CALLBACK KeyProbe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_LEFT) {
    char line[40];
    std::snprintf(line, sizeof line, "%s %08lX\n", message == WM_KEYDOWN ? "WM_KEYDOWN" : "WM_KEYUP",
                  static_cast<unsigned long>(lParam));
    g_keys += line;
    if (message == WM_KEYUP) {
      MessageBoxA(hwnd, g_keys.c_str(), "Keys", MB_OK);
      g_keys.clear();
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class CKeyProbeApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &KeyProbe;
    windowClass.hInstance = m_hInstance;
    windowClass.lpszClassName = "KeyProbe";
    if (!RegisterClassA(&windowClass)) return FALSE;
    HWND hwnd = CreateWindowExA(0, "KeyProbe", "Key probe", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, m_hInstance, nullptr);
    if (hwnd == nullptr) return FALSE;
    ShowWindow(hwnd, SW_SHOW);
    return TRUE;
  }
};

CKeyProbeApp theApp;

}  // namespace
