// The once-a-second frame-rate counter.
#include "window/GlobeFrame.h"

void CGlobeFrame::UpdateFrameRate() {
  const DWORD now = timeGetTime();
  // A second has passed when the clock has moved 1000 ms on. Counted in
  // whole milliseconds with unsigned wrap-around, so it stays exact after
  // days of uptime (a float of seconds has only a quarter-second resolution
  // at 40 days) and keeps publishing across the clock's wrap at 49.7 days.
  if (static_cast<DWORD>(now - m_nLastPublishedMs) >= 1000) {
    m_nFramesPerSecond = m_nFrameCount;
    m_nFrameCount = 0;
    m_nLastPublishedMs = now;
    // Seconds since system start, as before; kept for whoever reads it.
    m_fLastSecond = static_cast<float>(static_cast<double>(now) * static_cast<double>(0.001f));
  } else {
    ++m_nFrameCount;
  }
}
