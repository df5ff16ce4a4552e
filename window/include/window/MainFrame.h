// The main frame window: the program's only window and the owner of all
// per-window state. Construction, creation parameters, messages and the
// rendering context live in window/; its drawing operations in scene/.
#pragma once

#include "globe/Globe.h"
#include "platform/afx.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNAMIC(CMainFrame)

 public:
  // Builds the globe and asks whether to run full-screen.
  CMainFrame();
  ~CMainFrame() override;

  // Creates the program's main window: CFrameWnd::Create with the default
  // class, the title "MFC OpenGL", WS_OVERLAPPEDWINDOW and the default
  // rectangle, with no parent, menu, extended style or creation context.
  // FALSE when the creation fails; the framework has then deleted the frame.
  BOOL CreateMainWindow();

  // Drawing (scene/).
  BOOL SetUpGLState();
  void ResizeView(int width, int height);
  void RenderFrame();
  void CreateOverlayFont();
  void DeleteOverlayFont();
  void PrintOverlayText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void UpdateFrameRate();

  // Releases the display mode, font lists, rendering context, device context
  // and window, in that order; safe to call in any state and more than once.
  void ReleaseGLResources();

  CGlobe m_globe;
  float m_fOffsetX;
  float m_fOffsetZ;
  HDC m_hDC;
  HGLRC m_hRC;
  int m_nWidth;
  int m_nHeight;
  int m_nBits;
  DEVMODEA m_dmSaved;
  BOOL m_bFullscreen;
  float m_fLastSecond;
  int m_nFrameCount;
  int m_nFramesPerSecond;
  UINT m_nFontBase;
  BOOL m_bActive;
  // The millisecond clock's reading when the frame rate was last published:
  // whole milliseconds, exact at any uptime and across the clock's wrap,
  // where m_fLastSecond in single precision is not.
  DWORD m_nLastPublishedMs;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWindow);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWindow);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg void OnKeyDown(UINT key, UINT repeatCount, UINT flags);

  DECLARE_MESSAGE_MAP()
};

// Process-wide counters of the drawing: the spin angle in degrees and the
// number of frames rendered.
extern float g_fSpin;
extern int g_nStep;
