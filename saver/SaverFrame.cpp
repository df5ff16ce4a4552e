#include "saver/SaverFrame.h"

#include "saver/SaverApp.h"
#include "saver/SaverHost.h"

BEGIN_MESSAGE_MAP(CSaverFrame, CFrameWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSaverFrame::CSaverFrame(const SaverRequest& request)
    : m_bHostLost(FALSE),
      m_request(request),
      m_hHost(nullptr),
      m_nClientWidth(-1),
      m_nClientHeight(-1),
      m_bCursorHidden(FALSE),
      m_bActivated(FALSE),
      m_bMouseSeen(FALSE),
      m_nMouseX(0),
      m_nMouseY(0) {
  m_bOverlay = request.overlay ? TRUE : FALSE;
}

CSaverFrame::~CSaverFrame() {
  ReleaseGLResources();
  if (m_bCursorHidden) ShowCursor(TRUE);
}

BOOL CSaverFrame::CreateSaverWindow(HWND host) {
  m_hHost = host;
  // On failure `this` is gone: only the result is returned.
  switch (m_request.mode) {
    case SaverMode::Screen:
      // Every monitor, in the display mode it has.
      return CreateEx(WS_EX_TOPMOST, nullptr, "Globe", WS_POPUP | WS_VISIBLE,
                      GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr,
                      nullptr);
    case SaverMode::Hosted: {
      RECT client{0, 0, 0, 0};
      GetClientRect(host, &client);
      return CreateEx(0, nullptr, "Globe", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, host,
                      nullptr);
    }
    default:
      return CreateEx(0, nullptr, "Globe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                      nullptr, nullptr);
  }
}

BOOL CSaverFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // Its own permanent device context, to which the pixel format is bound;
  // the styles exactly as asked (no client edge).
  const BOOL screen = m_request.mode == SaverMode::Screen;
  cs.lpszClass = AfxRegisterWndClass(CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                                     screen ? nullptr : LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
  if (screen) {
    ShowCursor(FALSE);
    m_bCursorHidden = TRUE;
  }
  return TRUE;
}

void CSaverFrame::OnPaint() {
  // Drawing belongs to the frame loop; painting only validates. It follows
  // each frame (RenderFrame invalidates), so the host is looked at here.
  CPaintDC dc(this);
  ValidateRect(m_hWnd, nullptr);
  if (m_request.mode == SaverMode::Hosted) FollowHost();
}

void CSaverFrame::OnSize(UINT, int cx, int cy) {
  m_nClientWidth = cx;
  m_nClientHeight = cy;
  ResizeView(cx, cy);
}

void CSaverFrame::OnClose() {
  // A close that comes because the host is gone (the layer's word for it)
  // is the host's loss, not a request.
  if (m_request.mode == SaverMode::Hosted && !IsWindow(m_hHost)) NoteHostLost();
  DestroyWindow();
}

void CSaverFrame::FollowHost() {
  if (m_bHostLost) return;
  RECT client{0, 0, 0, 0};
  if (!IsWindow(m_hHost) || !GetClientRect(m_hHost, &client)) {
    NoteHostLost();
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  if (client.right != m_nClientWidth || client.bottom != m_nClientHeight) {
    MoveWindow(m_hWnd, 0, 0, client.right, client.bottom, FALSE);
  }
}

void CSaverFrame::NoteHostLost() {
  if (m_bHostLost) return;
  m_bHostLost = TRUE;
  if (!m_request.hostLossIsFailure) return;
  TellSaverUser("the window it was drawing in is gone", true);
  static_cast<CSaverApp*>(AfxGetApp())->m_bFailed = TRUE;
}

bool CSaverFrame::EndsOnInput(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    case WM_ACTIVATEAPP:
      return false;
    case WM_MOUSEMOVE: {
      const auto bits = static_cast<std::uintptr_t>(lParam);
      const int x = static_cast<short>(LOWORD(bits));
      const int y = static_cast<short>(HIWORD(bits));
      // The first position is where the pointer rests; Windows reports one
      // as soon as the window appears under it.
      if (!m_bMouseSeen) {
        m_bMouseSeen = TRUE;
        m_nMouseX = x;
        m_nMouseY = y;
        return false;
      }
      return MouseMovedFar(m_nMouseX, m_nMouseY, x, y);
    }
    default:
      return false;
  }
}

LRESULT CSaverFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_request.mode == SaverMode::Screen && m_hWnd != nullptr) {
    // Lost only once had: Wine reports a deactivation before the first
    // activation of a new window.
    if (message == WM_ACTIVATEAPP && wParam != FALSE) m_bActivated = TRUE;
    const bool deactivated = message == WM_ACTIVATEAPP && wParam == FALSE && m_bActivated;
    if (deactivated || EndsOnInput(message, lParam)) {
      PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      return 0;
    }
  }
  if (message == WM_DESTROY && m_request.mode == SaverMode::Hosted && !IsWindow(m_hHost)) {
    // On Windows a child is destroyed with its parent, without WM_CLOSE.
    NoteHostLost();
  }
  return CGlobeFrame::WindowProc(message, wParam, lParam);
}
