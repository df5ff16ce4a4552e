// The main frame window: the program's only window. Its construction (the
// full-screen question), creation parameters and messages live here; the
// globe, the rendering context and the drawing it shares with the
// screensaver's window in CGlobeFrame (GlobeFrame.h, scene/).
#pragma once

#include "window/GlobeFrame.h"

class CMainFrame : public CGlobeFrame {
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

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWindow);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWindow);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg void OnKeyDown(UINT key, UINT repeatCount, UINT flags);

  DECLARE_MESSAGE_MAP()
};
