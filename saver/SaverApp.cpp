/*
 * Turns the command line into a running saver or an early exit. InitApplication stores the parsed
 * request in m_request, and InitInstance reads it, so the order matters. A FALSE from either stops
 * the start-up before the frame loop. ExitInstance lets m_bFailed, which the frame sets, override
 * the base class's exit code.
 */
#include "saver/SaverApp.h"

#include <cstdio>

#include "saver/SaverFrame.h"
#include "saver/SaverHost.h"

BEGIN_MESSAGE_MAP(CSaverApp, CWinApp)
END_MESSAGE_MAP()

BOOL CSaverApp::InitApplication() {
  m_request = ReadSaverCommandLine(m_lpCmdLine);
  if (m_request.mode != SaverMode::Settings) return TRUE;
  TellSaverUser("This screen saver has no settings to change.", false);
  return FALSE;
}

BOOL CSaverApp::InitInstance() {
  m_pMainWnd = nullptr;
  if (m_request.mode == SaverMode::Refused) {
    TellSaverUser(SaverUsage(), true);
    return FALSE;
  }
  HWND host = nullptr;
  if (m_request.mode == SaverMode::Hosted) {
    host = m_request.hostIsRoot ? GetDesktopWindow() : WindowFromNativeId(m_request.hostId);
    if (host == nullptr || !IsWindow(host)) {
      char text[96];
      std::snprintf(text, sizeof text, "there is no window %llu (0x%llx) to draw in",
                    static_cast<unsigned long long>(m_request.hostId),
                    static_cast<unsigned long long>(m_request.hostId));
      TellSaverUser(text, true);
      return FALSE;
    }
  }
  auto* frame = new CSaverFrame(m_request);           // owned by its window from here on
  if (!frame->CreateSaverWindow(host)) return FALSE;  // the framework has deleted it
  m_pMainWnd = frame;
  // Only the ordinary window follows the start-up show command, so a command to start minimized
  // does not affect the other modes.
  frame->ShowWindow(m_request.mode == SaverMode::Window ? m_nCmdShow : SW_SHOW);
  frame->UpdateWindow();
  return TRUE;
}

int CSaverApp::ExitInstance() {
  const int code = CGlobeApp::ExitInstance();
  return m_bFailed ? 1 : code;
}
