// Fixed OpenGL state and the projection.
#include "scene/GlState.h"

#include <GL/gl.h>
#include <GL/glu.h>

void SetFixedGlState() {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);  // no texture is ever bound
}

void SetProjection(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Near plane: the single-precision 0.1 widened to double.
  gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), static_cast<double>(0.1f),
                 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
