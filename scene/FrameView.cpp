// The main frame's view: the fixed GL state with the overlay font once its
// context is current, and the projection on every size change.
#include "scene/GlState.h"
#include "window/MainFrame.h"

BOOL CMainFrame::SetUpGLState() {
  CreateOverlayFont();
  SetFixedGlState();
  return TRUE;
}

void CMainFrame::ResizeView(int width, int height) {
  SetProjection(width, height);
}
