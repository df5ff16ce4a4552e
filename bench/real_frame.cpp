#include "real_frame.h"

#include <GL/gl.h>

#include <cstdio>

#include "platform/afx.h"
#include "platform_testing/testing.h"
#include "window/MainFrame.h"

namespace {

CMainFrame* g_frame = nullptr;
bool g_tried = false;

}  // namespace

CMainFrame* RealFrame() {
  if (g_tried) return g_frame;
  g_tried = true;
  GlBindingScope keep;
  // The constructor asks whether to run full-screen; no box ever shows.
  platform::testing::ScriptMessageBoxAnswers({IDNO});
  auto* frame = new CMainFrame;  // owned by its window from here on
  if (!frame->Create(nullptr, "MFC OpenGL", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0,
                     nullptr)) {
    std::fprintf(stderr, "CMainFrame::Create failed: no real frame for BM_RenderFrame and BM_LoopPass\n");
    return nullptr;  // the framework has deleted the frame
  }
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  DispatchWaitingMessages();
  std::fprintf(stderr, "MFC OpenGL frame: OpenGL %s, %s, %d x %d\n",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frame->m_nWidth, frame->m_nHeight);
  g_frame = frame;
  return g_frame;
}

void ReleaseRealFrame() {
  if (g_frame == nullptr) return;
  GlBindingScope keep;
  wglMakeCurrent(g_frame->m_hDC, g_frame->m_hRC);  // the teardown deletes the font lists in it
  g_frame->DestroyWindow();                        // deletes the frame
  g_frame = nullptr;
  DispatchWaitingMessages();
}

void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // not ours to take
      return;
    }
    DispatchMessageA(&msg);
  }
}

bool ReleaseGlBinding() {
  SDL_GL_MakeCurrent(nullptr, nullptr);
  return glGetString(GL_VERSION) == nullptr;
}
