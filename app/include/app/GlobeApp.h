// The application object: start-up and the paced frame loop.
#pragma once

#include <cstdint>

#include "platform/afx.h"

class CGlobeApp : public CWinApp {
 public:
  CGlobeApp();
  ~CGlobeApp() override;

  // Answers --help and --version on standard output and returns FALSE, so
  // that the program ends with 0 before it touches the display; TRUE for any
  // other command line.
  BOOL InitApplication() override;
  // Creates and shows the main frame; FALSE when it cannot be created.
  BOOL InitInstance() override;
  // Pumps messages and renders a frame whenever one is due; returns the
  // exit code.
  int Run() override;

  std::int64_t m_liNow;            // clock reading of this pass, in ticks
  std::uint32_t m_nTicksPerFrame;  // frame interval in ticks
  std::int64_t m_liFrequency;      // ticks per second of the high-resolution counter
  BOOL m_bPerfCounter;             // the high-resolution counter is available
  std::int64_t m_liNext;           // clock value after which the next frame is due
  std::int64_t m_liTargetRate;     // target frames per second

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::int64_t ReadClock() const;
  bool FrameDue() const;
};
