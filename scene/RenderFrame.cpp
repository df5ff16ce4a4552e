// One frame: overlay line, one more fault, the tilted spinning globe.
#include <GL/gl.h>

#include "window/MainFrame.h"

float g_fSpin = 0.0f;
int g_nStep = 0;

void CMainFrame::RenderFrame() {
  if (!m_bActive) return;
  UpdateFrameRate();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The overlay first: at depth -1 it stays in front of the globe at -100.
  glLoadIdentity();
  glPushMatrix();
  glDisable(GL_TEXTURE_2D);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  glColor3f(255.0f, 255.0f, 255.0f);  // clamped to white
  glRasterPos2f(-0.45f, 0.32f);
  PrintOverlayText("Frames per Second: %d   Krok: %d", m_nFramesPerSecond, g_nStep);
  glEnable(GL_TEXTURE_2D);
  glPopMatrix();
  // Wraps to negative after 2^31 frames instead of overflowing.
  g_nStep = static_cast<int>(static_cast<unsigned int>(g_nStep) + 1u);

  glPushMatrix();
  glLoadIdentity();
  glTranslatef(m_fOffsetX, 0.0f, m_fOffsetZ - 100.0f);
  glRotatef(-20.0f, 0.0f, 0.0f, 1.0f);  // the tilt of the polar axis
  glRotatef(g_fSpin, 0.0f, 1.0f, 0.0f);
  m_globe.ApplyFaults(1);
  m_globe.Draw();
  glPopMatrix();
  g_fSpin += 1.0f;  // stops changing at 2^24, where 1.0 is below a float's resolution

  SwapBuffers(m_hDC);
  InvalidateRect(m_hWnd, nullptr, FALSE);
}
