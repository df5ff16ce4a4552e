// The main frame's view: the fixed GL state with the overlay font once its
// context is current, and the projection on every size change.
#include "scene/GlState.h"
#include "window/GlobeFrame.h"

BOOL CGlobeFrame::SetUpGLState() {
  CreateOverlayFont();
  SetFixedGlState();
  return TRUE;
}

void CGlobeFrame::ResizeView(int width, int height) {
  SetProjection(width, height);
}
