// The program's own main frame for the benchmarks of the whole frame, the
// frame loop and the globe's drawing, and the helpers they share.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

class CMainFrame;

// The real CMainFrame, created once per process as the program creates it
// (CMainFrame::CreateMainWindow), with the start-up question answered No
// from a script, shown and with its first messages (size, paint) handled. Its
// context therefore holds the program's own fixed state (SetUpGLState) and
// projection (ResizeView of the client size). The OpenGL context that was
// current before stays current. Null when it cannot be created (the reason
// is on stderr).
CMainFrame* RealFrame();

// The real frame with its own context made current, or null, with the
// benchmark skipped, when there is no frame ready to render.
CMainFrame* CurrentRealFrame(benchmark::State& state);

// The renderer of the real frame's context; empty when there is none.
std::string RealFrameRenderer();

// Loads the model-view matrix RenderFrame draws the globe under: moved by
// the frame's view offsets and 100 units away, tilted, turned by the spin.
void LoadGlobeTransform(const CMainFrame& frame);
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
