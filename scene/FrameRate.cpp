// The once-a-second frame-rate counter.
#include "window/MainFrame.h"

void CMainFrame::UpdateFrameRate() {
  // Seconds since system start, from the millisecond clock.
  const double t = static_cast<double>(timeGetTime()) * static_cast<double>(0.001f);
  if (t - m_fLastSecond >= 1.0) {
    m_nFramesPerSecond = m_nFrameCount;
    m_nFrameCount = 0;
    m_fLastSecond = static_cast<float>(t);
  } else {
    ++m_nFrameCount;
  }
}
