// The globe frame's initial state: the globe built, nothing acquired, 640 x
// 480 x 32 requested, rendering off until the context is ready.
#include "window/GlobeFrame.h"

CGlobeFrame::CGlobeFrame()
    : m_fOffsetX(0.0f),
      m_fOffsetZ(0.0f),
      m_hDC(nullptr),
      m_hRC(nullptr),
      m_nWidth(640),
      m_nHeight(480),
      m_nBits(32),
      m_dmSaved{},
      m_bFullscreen(FALSE),
      m_fLastSecond(0.0f),
      m_nFrameCount(0),
      m_nFramesPerSecond(0),
      m_nFontBase(0),
      m_bActive(FALSE),
      m_nLastPublishedMs(0),
      m_bOverlay(TRUE) {}
