// The application object, the thread's message pump and start-up.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "close_signals.h"
#include "display_state.h"
#include "handles.h"
#include "message_queue.h"
#include "platform/afx.h"
#include "std_descriptors.h"

namespace {

// The application object constructed last, or null. AfxWinMain returns 1 without one, so the
// object has to exist before start-up gets there.
CWinApp* g_app = nullptr;

std::string ExecutableName() {
  char path[4096];
  // readlink writes no terminator, so one byte is held back for the '\0' added below.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "program";
  path[length] = '\0';
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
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

// The returned pointer stays valid until the program's statics are destroyed: a std::set does not
// move its elements, and none is erased here. Style 3 with three null handles gives "Afx:3:0:0:0"
// every time.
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
  // GetMessageA returns 0 for WM_QUIT, which is left in m_msgCur for ExitInstance to read.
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
  // Meaningful once the pump has stopped: the last message is then WM_QUIT, whose wParam is the
  // code given to PostQuitMessage, so AfxPostQuitMessage(3) makes Run return 3.
  return static_cast<int>(m_msgCur.wParam);
}

// ---- CWinApp -------------------------------------------------------------------

CWinApp::CWinApp(LPCSTR appName)
    : m_pszAppName(appName), m_pszRegistryKey(nullptr), m_nCmdShow(SW_SHOWNORMAL) {
  g_app = this;
}

CWinApp::~CWinApp() {
  // An object constructed later may have taken the place; it must stay registered when this one
  // goes.
  if (g_app == this) g_app = nullptr;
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
  // Only the pointer is kept, so the caller's string has to outlive its use here.
  m_pszRegistryKey = key;
}

// ---- start-up --------------------------------------------------------------------

int AfxWinMain() {
  // Done already before the static constructors (std_descriptors.cpp); the
  // call keeps that file in every program.
  platform::OpenClosedStandardDescriptors();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  // Static because m_pszAppName keeps a pointer into it beyond this function.
  static const std::string name = ExecutableName();
  if (app->m_pszAppName == nullptr) app->m_pszAppName = name.c_str();

  platform::InstallCloseSignals();
  std::string error;
  if (!platform::EnsureVideo(&error)) {
    std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, error.c_str());
    return 1;
  }
  int exitCode = 1;  // a start-up that fails ends with 1
  // When InitInstance returns FALSE the pump never runs and the exit code stays 1, but a main
  // window it had already created is still destroyed, before the video subsystem stops.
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
