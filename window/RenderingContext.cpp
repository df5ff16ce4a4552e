// The main frame's OpenGL rendering context: set-up during window creation
// and the one teardown that releases everything again.
#include "window/GlobeFrame.h"

namespace {

// One request for the whole process, filled on the first set-up.
PIXELFORMATDESCRIPTOR g_pixelFormat;
bool g_pixelFormatFilled = false;

void FillPixelFormat(int colorBits) {
  g_pixelFormat = PIXELFORMATDESCRIPTOR{};
  g_pixelFormat.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  g_pixelFormat.nVersion = 1;
  g_pixelFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  g_pixelFormat.iPixelType = PFD_TYPE_RGBA;
  g_pixelFormat.cColorBits = static_cast<BYTE>(colorBits);
  g_pixelFormat.cDepthBits = 16;
  g_pixelFormat.iLayerType = PFD_MAIN_PLANE;
  g_pixelFormatFilled = true;
}

}  // namespace

BOOL CGlobeFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  const BOOL created = CFrameWnd::OnCreateClient(cs, context);
  if (!created) return FALSE;

  if (!g_pixelFormatFilled) FillPixelFormat(m_nBits);

  const char* failure = nullptr;
  if ((m_hDC = GetDC(m_hWnd)) == nullptr) {
    failure = "Can't Create A GL Device Context.";
  } else if (const int format = ChoosePixelFormat(m_hDC, &g_pixelFormat); format == 0) {
    failure = "Can't Find A Suitable PixelFormat.";
  } else if (!SetPixelFormat(m_hDC, format, &g_pixelFormat)) {
    failure = "Can't Set The PixelFormat.";
  } else if ((m_hRC = wglCreateContext(m_hDC)) == nullptr) {
    failure = " Can't Create A GL Rendering Context.";
  } else if (!wglMakeCurrent(m_hDC, m_hRC)) {
    failure = "Can't Activate The GL Rendering Context.";
  } else if (!SetUpGLState()) {
    failure = "Initialization Failed.";
  }

  if (failure != nullptr) {
    // The teardown destroys the window and with it this object: from here on
    // only the constant text is used.
    ReleaseGLResources();
    ::MessageBoxA(nullptr, failure, "ERROR", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }

  m_bActive = TRUE;
  return created;
}

void CGlobeFrame::ReleaseGLResources() {
  // Boxes are owned by the window while it still has one.
  auto report = [this](const char* text) {
    ::MessageBoxA(m_hWnd, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
  };

  if (m_bFullscreen) {
    if (ChangeDisplaySettingsA(nullptr, CDS_TEST) == DISP_CHANGE_SUCCESSFUL) {
      ChangeDisplaySettingsA(nullptr, CDS_RESET);
      ChangeDisplaySettingsA(&m_dmSaved, CDS_RESET);
    } else {
      ChangeDisplaySettingsA(nullptr, CDS_RESET);
    }
    ShowCursor(TRUE);
  }

  if (m_hRC != nullptr) {
    DeleteOverlayFont();  // while the context is still current
    if (!wglMakeCurrent(nullptr, nullptr)) report("Release Of DC And RC Failed.");
    if (!wglDeleteContext(m_hRC)) report("Release Rendering Context Failed.");
    m_hRC = nullptr;
  }

  if (m_hDC != nullptr) {
    if (!ReleaseDC(m_hWnd, m_hDC)) report("Release Device Context Failed.");
    m_hDC = nullptr;
  }

  if (m_hWnd != nullptr) {
    if (!::DestroyWindow(m_hWnd)) {
      report("Could Not Release m_hWnd.");
      Detach();
    }
    // Otherwise the window is gone and this object with it: nothing may follow.
  }
}
