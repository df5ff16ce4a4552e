// A window for the screensaver's preview, made as Windows' Screen Saver
// Settings make one, but by a program of the test's: a top-level window
// whose client area is W x H, its handle in decimal on standard output.
// Commands on standard input, one a line, each answered with one line:
//   size W H    resize the client area ("sized")
//   child       the size of the first child window in it, made by another
//               process ("child W H"), or "child none"
//   destroy     destroy the window ("destroyed")
// It ends at the end of its input.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kResize = WM_APP + 1;
constexpr UINT kDestroy = WM_APP + 2;
constexpr UINT kEnd = WM_APP + 3;
constexpr UINT kChild = WM_APP + 4;
HWND g_window = nullptr;
DWORD g_mainThread = 0;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Standard input is read on a thread of its own; the window's thread does
// what each line asks.
DWORD WINAPI ReadCommands(void*) {
  char line[128];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    int w = 0, h = 0;
    if (std::sscanf(line, "size %d %d", &w, &h) == 2) {
      PostThreadMessageA(g_mainThread, kResize, static_cast<WPARAM>(w), static_cast<LPARAM>(h));
    } else if (std::strncmp(line, "destroy", 7) == 0) {
      PostThreadMessageA(g_mainThread, kDestroy, 0, 0);
    } else if (std::strncmp(line, "child", 5) == 0) {
      PostThreadMessageA(g_mainThread, kChild, 0, 0);
    }
  }
  PostThreadMessageA(g_mainThread, kEnd, 0, 0);
  return 0;
}

void OuterSize(int width, int height, int* outerWidth, int* outerHeight) {
  RECT rect{0, 0, width, height};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  *outerWidth = rect.right - rect.left;
  *outerHeight = rect.bottom - rect.top;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 320;
  const int height = argc > 2 ? std::atoi(argv[2]) : 240;
  g_mainThread = GetCurrentThreadId();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &HostProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "PreviewHost";
  RegisterClassA(&windowClass);
  int outerWidth = 0, outerHeight = 0;
  OuterSize(width, height, &outerWidth, &outerHeight);
  g_window = CreateWindowExA(0, "PreviewHost", "Preview host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                             outerWidth, outerHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (g_window == nullptr) return 1;
  ShowWindow(g_window, SW_SHOW);
  UpdateWindow(g_window);
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(g_window)));
  std::fflush(stdout);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before the reader posts
  CreateThread(nullptr, 0, &ReadCommands, nullptr, 0, nullptr);
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kResize) {
      OuterSize(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam), &outerWidth, &outerHeight);
      SetWindowPos(g_window, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER);
      std::printf("sized\n");
      std::fflush(stdout);
    } else if (msg.hwnd == nullptr && msg.message == kDestroy) {
      DestroyWindow(g_window);
      std::printf("destroyed\n");
      std::fflush(stdout);
    } else if (msg.hwnd == nullptr && msg.message == kChild) {
      HWND child = GetWindow(g_window, GW_CHILD);
      DWORD process = 0;
      if (child != nullptr) GetWindowThreadProcessId(child, &process);
      RECT rect{};
      if (child != nullptr && process != GetCurrentProcessId() && GetClientRect(child, &rect)) {
        std::printf("child %ld %ld\n", rect.right, rect.bottom);
      } else {
        std::printf("child none\n");
      }
      std::fflush(stdout);
    } else if (msg.hwnd == nullptr && msg.message == kEnd) {
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
