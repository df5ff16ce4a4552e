/*
 * Builds one main frame on first use, lends it out for drawing and tears it down on request. Two
 * globals carry the state: the live frame, and whether creation was ever tried. CurrentRealFrame
 * leaves the frame's context bound on success, whereas creation, the renderer query and teardown
 * put the previous binding back through GlBindingScope.
 */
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
  // Set before the attempt, so a failure is not retried, and never cleared, so after
  // ReleaseRealFrame this function returns null.
  g_tried = true;
  GlBindingScope keep;
  // The constructor asks whether to run full-screen; no box ever shows.
  platform::testing::ScriptMessageBoxAnswers({IDNO});
  auto* frame = new CMainFrame;  // owned by its window from here on
  if (!frame->CreateMainWindow()) {
    std::fprintf(stderr, "CMainFrame::CreateMainWindow failed: no real frame to benchmark\n");
    return nullptr;  // the framework has deleted the frame
  }
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  DispatchWaitingMessages();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::fprintf(stderr, "Main frame: OpenGL %s, %s, client area %d x %d\n",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), viewport[2], viewport[3]);
  g_frame = frame;
  return g_frame;
}

CMainFrame* CurrentRealFrame(benchmark::State& state) {
  CMainFrame* frame = RealFrame();
  if (frame == nullptr || !frame->m_bActive) {
    state.SkipWithError("no real frame ready to render");
    return nullptr;
  }
  if (!wglMakeCurrent(frame->m_hDC, frame->m_hRC)) {
    state.SkipWithError("cannot make the frame's context current");
    return nullptr;
  }
  return frame;
}

std::string RealFrameRenderer() {
  CMainFrame* frame = RealFrame();
  if (frame == nullptr) return {};
  GlBindingScope keep;
  if (!wglMakeCurrent(frame->m_hDC, frame->m_hRC)) return {};
  const GLubyte* renderer = glGetString(GL_RENDERER);
  // The text is copied into the returned string before keep's destructor switches the context
  // back.
  return renderer != nullptr ? reinterpret_cast<const char*>(renderer) : std::string();
}

void LoadGlobeTransform(const CMainFrame& frame) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(frame.m_fOffsetX, 0.0f, frame.m_fOffsetZ - 100.0f);
  glRotatef(-20.0f, 0.0f, 0.0f, 1.0f);
  // The last rotation acts on the vertices first: the globe spins about its own y axis, is then
  // tilted, and finally moved.
  glRotatef(g_fSpin, 0.0f, 1.0f, 0.0f);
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
      // PM_REMOVE has taken the quit message off the queue, so it is posted again with its exit
      // code. Without the return, this loop would keep fetching it endlessly.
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
