// The application object, the thread's message pump and start-up.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/afx.h"

namespace {

// Carries a program from start-up to its exit code. Constructing a CWinApp records it in g_app,
// where AfxWinMain finds it, so the object must exist before AfxWinMain runs; otherwise the result
// is 1. AfxWinMain fills in the object's fields before calling its virtual start-up methods, then
// Run pumps messages through m_msgCur until the quit message, whose wParam ExitInstance returns.
CWinApp* g_app = nullptr;
HINSTANCE g_instance = nullptr;

// The executable's file name without its folder and extension.
std::string ExecutableName() {
  char path[1024] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  // A path that does not fit gives a length equal to the buffer size, so a cut-off name is
  // rejected too.
  if (length == 0 || length >= sizeof(path)) return "program";
  std::string name(path, length);
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "tool.v2.exe" gives "tool.v2". A name whose only dot comes
  // first, such as ".tool", stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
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

HINSTANCE AfxGetInstanceHandle() {
  // Until AfxWinMain has stored the instance, the executable's own module handle stands in.
  return g_instance != nullptr ? g_instance : GetModuleHandleA(nullptr);
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // The name encodes the properties, so equal requests share one class.
  static std::set<std::string> names;
  char name[96];
  std::snprintf(name, sizeof(name), "Afx:%x:%llx:%llx:%llx", classStyle,
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(cursor)),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(background)),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(icon)));
  // Set elements never move, so this pointer stays valid for later callers even as more names are
  // inserted.
  const char* registered = names.insert(name).first->c_str();
  WNDCLASSA existing{};
  if (!GetClassInfoA(AfxGetInstanceHandle(), registered, &existing)) {
    WNDCLASSA windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &AfxWndProc;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = registered;
    RegisterClassA(&windowClass);
  }
  return registered;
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
  // GetMessageA returns 0 for WM_QUIT but still fills m_msgCur, which ExitInstance reads
  // afterwards.
  if (!GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    TranslateMessage(&m_msgCur);
    DispatchMessageA(&m_msgCur);
  }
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
    : m_pszAppName(appName),
      m_pszRegistryKey(nullptr),
      m_hInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL) {
  g_app = this;
}

CWinApp::~CWinApp() {
  // A newer application object may have replaced this one in g_app; its registration must survive.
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
  // Only the pointer is kept, so the caller's string must outlive its use here.
  m_pszRegistryKey = key;
}

// ---- start-up --------------------------------------------------------------------

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  g_instance = instance;
  // Static because m_pszAppName keeps a pointer into this string after the function returns.
  static const std::string name = ExecutableName();
  if (app->m_pszAppName == nullptr) app->m_pszAppName = name.c_str();
  app->m_hInstance = instance;
  app->m_lpCmdLine = commandLine;
  app->m_nCmdShow = showCommand;

  if (!app->InitApplication()) return 0;
  if (!app->InitInstance()) {
    // Run is skipped on this path, so a quit message posted by this destruction does not set the
    // exit code.
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    return 1;  // a start-up that fails ends with 1
  }
  return app->Run();
}
