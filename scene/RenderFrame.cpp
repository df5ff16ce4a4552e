// One frame: overlay line, one more fault, the tilted spinning globe.
#include <GL/gl.h>

#include "window/GlobeFrame.h"

float g_fSpin = 0.0f;
int g_nStep = 0;

namespace {

// At 2^24 a float no longer changes by adding 1.0. The angle is taken back
// there by the largest multiple of 360 below it (46603 turns), so the first
// 2^24 frames keep exactly their angles and the globe turns on after them.
constexpr float kSpinLimit = 16777216.0f;      // 2^24
constexpr float kSpinTurnsBack = 16777080.0f;  // 46603 * 360

}  // namespace

void CGlobeFrame::RenderFrame() {
  if (!m_bActive) return;
  UpdateFrameRate();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The overlay first: at depth -1 it stays in front of the globe at -100.
  glLoadIdentity();
  if (m_bOverlay) {
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColor3f(255.0f, 255.0f, 255.0f);  // clamped to white
    glRasterPos2f(-0.45f, 0.32f);
    PrintOverlayText("Frames per Second: %d   Krok: %d", m_nFramesPerSecond, g_nStep);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
  }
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
  g_fSpin += 1.0f;
  if (g_fSpin >= kSpinLimit) g_fSpin -= kSpinTurnsBack;

  SwapBuffers(m_hDC);
  InvalidateRect(m_hWnd, nullptr, FALSE);
}
