// Construction, creation parameters and message handlers of the main frame.
#include "window/MainFrame.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_ACTIVATEAPP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
  // The window does not exist yet, so the question has no owner.
  if (::MessageBoxA(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
    m_bFullscreen = TRUE;
  }
}

CMainFrame::~CMainFrame() {
  ReleaseGLResources();
}

BOOL CMainFrame::CreateMainWindow() {
  // On failure `this` is gone: only the result is returned.
  return Create(nullptr, "MFC OpenGL", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0,
                nullptr);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;

  // Saved in both modes; the teardown restores it after a full-screen run.
  m_dmSaved.dmSize = sizeof(DEVMODEA);
  m_dmSaved.dmDriverExtra = 0;
  EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &m_dmSaved);

  if (m_bFullscreen) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmPelsWidth = static_cast<DWORD>(m_nWidth);
    mode.dmPelsHeight = static_cast<DWORD>(m_nHeight);
    mode.dmBitsPerPel = static_cast<DWORD>(m_nBits);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
      if (::MessageBoxA(nullptr,
                        "The Requested Fullscreen Mode Is Not Supported By\n"
                        "Your Video Card. Use Windowed Mode Instead?",
                        "Vemo GL", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        m_bFullscreen = FALSE;
      } else {
        ::MessageBoxA(nullptr, "Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
        return FALSE;
      }
    }
  }

  // The whole window, frame and caption included.
  cs.cx = m_nWidth;
  cs.cy = m_nHeight;

  if (m_bFullscreen) {
    // A pop-up at the default position sits at the screen's origin.
    cs.dwExStyle = WS_EX_APPWINDOW;
    cs.style = static_cast<LONG>(WS_POPUP);
    ShowCursor(FALSE);
  } else {
    cs.dwExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW);
    cs.y = GetSystemMetrics(SM_CYSCREEN) / 2 - cs.cy / 2;
    cs.x = GetSystemMetrics(SM_CXSCREEN) / 2 - cs.cx / 2;
  }

  // Its own permanent device context, to which the pixel format is bound.
  cs.lpszClass = AfxRegisterWndClass(CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                     LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
  return TRUE;
}

void CMainFrame::OnPaint() {
  // Drawing belongs to the frame loop; painting only validates.
  CPaintDC dc(this);
  ValidateRect(m_hWnd, nullptr);
}

void CMainFrame::OnSize(UINT, int cx, int cy) {
  ResizeView(cx, cy);
}

void CMainFrame::OnSetFocus(CWnd*) {
  OnQueryNewPalette();
}

BOOL CMainFrame::OnQueryNewPalette() {
  InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

void CMainFrame::OnPaletteChanged(CWnd* focusWindow) {
  if (focusWindow == this) return;
  if (!IsChild(m_hWnd, focusWindow != nullptr ? focusWindow->m_hWnd : nullptr)) OnQueryNewPalette();
}

void CMainFrame::OnActivateApp(BOOL active, DWORD) {
  Default();
  m_bActive = active;
}

void CMainFrame::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  // Every key-down, auto-repeats included, moves the view by exactly 1.0.
  switch (key) {
    case VK_ESCAPE:
      PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case VK_LEFT:
      m_fOffsetX -= 1.0f;
      break;
    case VK_UP:  // the globe moves away
      m_fOffsetZ -= 1.0f;
      break;
    case VK_RIGHT:
      m_fOffsetX += 1.0f;
      break;
    case VK_DOWN:  // the globe comes nearer
      m_fOffsetZ += 1.0f;
      break;
    default:
      break;
  }
}
