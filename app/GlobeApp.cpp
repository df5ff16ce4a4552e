#include "app/GlobeApp.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "window/MainFrame.h"

BEGIN_MESSAGE_MAP(CGlobeApp, CWinApp)
END_MESSAGE_MAP()

CGlobeApp::CGlobeApp()
    : m_liNow(0),
      m_nTicksPerFrame(8),
      m_liFrequency(0),
      m_bPerfCounter(FALSE),
      m_liNext(0),
      m_liTargetRate(90) {}

CGlobeApp::~CGlobeApp() = default;

BOOL CGlobeApp::InitApplication() {
  switch (ReadCommandLine(m_lpCmdLine)) {
    case CommandLineRequest::Help:
      std::fputs(UsageText(), stdout);
      break;
    case CommandLineRequest::Version:
      std::fputs(VersionText(), stdout);
      break;
    case CommandLineRequest::Run:
      return TRUE;
  }
  std::fflush(stdout);
  return FALSE;
}

BOOL CGlobeApp::InitInstance() {
  SetRegistryKey("Local AppWizard-Generated Applications");
  m_pMainWnd = nullptr;

  auto* frame = new CMainFrame;  // owned by its window from here on
  if (!frame->CreateMainWindow()) {
    return FALSE;  // the framework has already deleted the frame
  }
  m_pMainWnd = frame;
  frame->ShowWindow(m_nCmdShow);
  frame->UpdateWindow();
  return TRUE;
}

std::int64_t CGlobeApp::ReadClock() const {
  if (m_bPerfCounter) {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
  }
  return static_cast<std::int64_t>(timeGetTime());  // high half 0
}

bool CGlobeApp::FrameDue() const {
  if (m_bPerfCounter) return m_liNow > m_liNext;
  // The millisecond clock wraps every 2^32 ms: compare the difference in 32
  // bits, so that a frame due just before the wrap is still drawn after it.
  const auto ahead =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(m_liNow) - static_cast<std::uint32_t>(m_liNext));
  return ahead > 0;
}

int CGlobeApp::Run() {
  if (m_pMainWnd == nullptr) AfxPostQuitMessage(0);

  // Never read after the frame is deleted: the quit message is posted before
  // that, and the message check below always runs first.
  auto* frame = static_cast<CGlobeFrame*>(m_pMainWnd);

  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency)) {
    m_liFrequency = frequency.QuadPart;
    m_bPerfCounter = TRUE;
    m_nTicksPerFrame = static_cast<std::uint32_t>(m_liFrequency / m_liTargetRate);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    m_liNext = count.QuadPart;
  } else {
    // 8 ticks of 1 ms, not 1000 / 90: frames at least 9 ms apart.
    m_liNext = static_cast<std::int64_t>(timeGetTime());
  }

  MSG msg;
  for (;;) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!PumpMessage()) return ExitInstance();
    }
    m_liNow = ReadClock();
    if (!FrameDue()) continue;  // polls without sleeping until the frame is due
    if (frame->m_bActive) {
      frame->RenderFrame();
    } else {
      WaitMessage();
    }
    // Counted from the reading before the frame: lateness is never caught up.
    m_liNext = m_liNow + static_cast<std::int64_t>(m_nTicksPerFrame);
  }
}
