// The screensaver's window: the program's globe, drawn as the main frame
// draws it (CGlobeFrame), in a window made for the request. It asks no
// question and never switches the display mode; its projection follows its
// size. Over the whole screen (Windows /s) it hides the cursor and ends on
// a key, a mouse button, a mouse move beyond the threshold or the loss of
// activation; inside another program's window it fills that window's
// client area, follows its size and ends when it goes.
#pragma once

#include "saver/SaverRequest.h"
#include "window/GlobeFrame.h"

class CSaverFrame : public CGlobeFrame {
 public:
  explicit CSaverFrame(const SaverRequest& request);
  ~CSaverFrame() override;

  // Creates the window the request asks for; FALSE when it cannot (the
  // framework has then deleted the frame). `host` is the hosting window
  // for SaverMode::Hosted.
  BOOL CreateSaverWindow(HWND host);

  // Whether the window it was hosted in went away under it.
  BOOL m_bHostLost;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  // The host's client size, once a frame: a change is passed on to this
  // window (MoveWindow, and so WM_SIZE); a host that is gone ends the saver.
  void FollowHost();
  void NoteHostLost();
  // Input over the whole screen ends the saver.
  bool EndsOnInput(UINT message, LPARAM lParam);

  SaverRequest m_request;
  HWND m_hHost;
  int m_nClientWidth;
  int m_nClientHeight;
  BOOL m_bCursorHidden;
  BOOL m_bActivated;
  BOOL m_bMouseSeen;
  int m_nMouseX;
  int m_nMouseY;
};
