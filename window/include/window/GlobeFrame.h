// A frame window that draws the growing globe in its own OpenGL context: the
// globe, the view, the rendering context with its set-up and teardown, and
// the drawing operations (scene/). The program's main window (MainFrame.h)
// and the screensaver's window are both one; each adds its own creation
// parameters and messages.
#pragma once

#include "globe/Globe.h"
#include "platform/afx.h"

class CGlobeFrame : public CFrameWnd {
 public:
  CGlobeFrame();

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
  // Each derived frame's destructor calls it first.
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
  // Whether RenderFrame draws the overlay line; the program always does.
  BOOL m_bOverlay;

 protected:
  // The device context, pixel format, rendering context made current and
  // the fixed GL state; on a failure the teardown, then a box, then FALSE.
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
};

// Process-wide counters of the drawing: the spin angle in degrees and the
// number of frames rendered.
extern float g_fSpin;
extern int g_nStep;
