// The program's own main frame for the benchmarks of the whole frame and the
// frame loop, and the helpers they share with the other benchmarks of the
// process.
#pragma once

#include <SDL.h>

class CMainFrame;

// The real CMainFrame, created once per process through the framework as the
// program creates it (title "MFC OpenGL", WS_OVERLAPPEDWINDOW, the default
// rectangle), with the start-up question answered No from a script, shown
// and with its first messages (size, paint) handled. The OpenGL context that
// was current before stays current. Null when it cannot be created (the
// reason is on stderr).
CMainFrame* RealFrame();
// Destroys the real frame's window (and with it the frame), if there is one.
void ReleaseRealFrame();

// Dispatches every message waiting in the queue, as the frame loop would.
void DispatchWaitingMessages();

// Keeps the OpenGL binding (window and context) current at construction and
// makes it current again on destruction, so that each benchmark leaves the
// binding as it found it whatever contexts it makes current.
class GlBindingScope {
 public:
  GlBindingScope() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
  ~GlBindingScope() { SDL_GL_MakeCurrent(window_, context_); }
  GlBindingScope(const GlBindingScope&) = delete;
  GlBindingScope& operator=(const GlBindingScope&) = delete;

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

// Makes no context current: libglvnd then sends every GL call to its no-op
// dispatch. False when a context is still current afterwards.
bool ReleaseGlBinding();
