// The screensaver's application object: the program's paced frame loop
// (CGlobeApp::Run) over a CSaverFrame made for the command line's request.
#pragma once

#include "app/GlobeApp.h"
#include "saver/SaverRequest.h"

class CSaverApp : public CGlobeApp {
 public:
  // Reads the request; shows the settings box and ends with 0 for Settings.
  BOOL InitApplication() override;
  // Refuses a command line it does not understand and a host window that
  // does not exist (FALSE: exit code 1); otherwise makes and shows the frame.
  BOOL InitInstance() override;
  // 0 after a normal end; 1 when the window it was hosted in went away and
  // that is a failure by the system's convention.
  int ExitInstance() override;

  SaverRequest m_request;
  BOOL m_bFailed = FALSE;

 protected:
  DECLARE_MESSAGE_MAP()
};
