// Records the immediate-mode calls CGlobe::Draw makes. In this test binary
// glBegin, glEnd, glColor3d and glVertex3d are bound to the Record functions
// below in place of the GL library's (gl_bindings_*.cpp, one per system), so
// no GL context is needed.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "literal_globe.h"

struct GlRecord {
  int begins = 0;
  int ends = 0;
  GLenum mode = 0;
  std::vector<literal::Vertex> vertices;
  // Call-order faults: a vertex with no colour of its own, a colour not
  // followed by a vertex, a colour or vertex outside glBegin/glEnd.
  int verticesWithoutColour = 0;
  int coloursWithoutVertex = 0;
  int callsOutsideStrip = 0;
};

// Clears the record; the next calls are recorded from scratch.
void ResetGlRecord();
const GlRecord& Recorded();

void RecordBegin(GLenum mode);
void RecordEnd();
void RecordColor3d(GLdouble red, GLdouble green, GLdouble blue);
void RecordVertex3d(GLdouble x, GLdouble y, GLdouble z);
