/*
 * Creates an SDL window with an OpenGL context and loads the fixed state, projection and
 * model-view matrix for drawing. The order matters: attributes are set before the window exists,
 * and GL calls start only once the context does. A function-local static holds the outcome, so a
 * failed attempt is not repeated.
 */
#include "gl_context.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool Create() {
  // The final 0 keeps a value already in the environment. SDL picks its driver during SDL_Init, so
  // the variable must be set before that.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_Window* window = SDL_CreateWindow("globe_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640,
                                        480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
    return false;
  }
  int depthBits = 0;
  // The 16 bits requested are a minimum, so the depth actually granted is read back for the
  // report.
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
  std::fprintf(stderr, "OpenGL %s, %s (%s video driver, depth %d bits)\n",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver(),
               depthBits);

  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);

  glViewport(0, 0, 640, 480);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 640 / 480.0, 0.1f, 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -100.0f);
  glRotatef(-20.0f, 0.0f, 0.0f, 1.0f);
  return true;
}

}  // namespace

bool BenchGlContext() {
  static const bool created = Create();
  return created;
}
