// The application object, the thread's message pump and start-up.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "display_state.h"
#include "handles.h"
#include "message_queue.h"
#include "platform/afx.h"

namespace {

CWinApp* g_app = nullptr;

std::string ExecutableName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "program";
  path[length] = '\0';
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The arguments after the program's name as one Windows-style command line,
// quoted so that CommandLineToArgvW's rules give them back unchanged.
std::string CommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  size_t at = all.find('\0');  // skips the program's name
  while (at != std::string::npos && at + 1 < all.size()) {
    const size_t end = all.find('\0', at + 1);
    const std::string arg = all.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    at = end;
    if (!line.empty()) line += ' ';
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
      line += arg;
      continue;
    }
    line += '"';
    size_t backslashes = 0;
    for (const char c : arg) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are doubled, and the quote escaped.
      line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
      backslashes = 0;
      line += c;
    }
    line.append(2 * backslashes, '\\');  // before the closing quote
    line += '"';
  }
  return line;
}

}  // namespace

CWinApp* AfxGetApp() {
  return g_app;
}
CWinThread* AfxGetThread() {
  return g_app;
}

void AfxPostQuitMessage(int exitCode) {
  PostQuitMessage(exitCode);
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // The name encodes the properties, so equal requests share one class.
  static std::set<std::string> classes;
  char name[96];
  std::snprintf(name, sizeof(name), "Afx:%x:%lx:%lx:%lx", classStyle,
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(cursor)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(background)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(icon)));
  return classes.insert(name).first->c_str();
}

// ---- CWinThread ----------------------------------------------------------------

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_msgCur{} {}
CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance() {
  return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG*) {
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  if (!GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) DispatchMessageA(&m_msgCur);
  return TRUE;
}

int CWinThread::Run() {
  for (;;) {
    if (!PumpMessage()) return ExitInstance();
  }
}

int CWinThread::ExitInstance() {
  return static_cast<int>(m_msgCur.wParam);
}

// ---- CWinApp -------------------------------------------------------------------

CWinApp::CWinApp(LPCSTR appName)
    : m_pszAppName(appName), m_pszRegistryKey(nullptr), m_nCmdShow(SW_SHOWNORMAL), m_lpCmdLine(nullptr) {
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitApplication() {
  return TRUE;
}
BOOL CWinApp::InitInstance() {
  return TRUE;
}
int CWinApp::Run() {
  return CWinThread::Run();
}
int CWinApp::ExitInstance() {
  return CWinThread::ExitInstance();
}

void CWinApp::SetRegistryKey(LPCSTR key) {
  m_pszRegistryKey = key;
}

// ---- start-up --------------------------------------------------------------------

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  static const std::string name = ExecutableName();
  if (app->m_pszAppName == nullptr) app->m_pszAppName = name.c_str();
  static std::string commandLine = CommandLine();
  if (app->m_lpCmdLine == nullptr) app->m_lpCmdLine = commandLine.data();

  if (!app->InitApplication()) return app->ExitInstance();
  platform::InstallCloseSignals();
  std::string error;
  if (!platform::EnsureVideo(&error)) {
    std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, error.c_str());
    return 1;
  }
  int exitCode = 1;  // a start-up that fails ends with 1
  if (app->InitInstance()) {
    exitCode = app->Run();
  } else if (app->m_pMainWnd != nullptr) {
    app->m_pMainWnd->DestroyWindow();
  }
  // Whatever the way out, the desktop's display mode comes back.
  platform::RestoreDesktopMode();
  platform::StopVideo();
  return exitCode;
}
