// Records the OpenGL calls of the program's drawing: the immediate-mode calls
// CGlobe::Draw makes, and the clears, matrix, transform, raster-position and
// display-list calls around them in CMainFrame::RenderFrame. A test binary
// that links this defines those GL functions itself; they take the place of
// libGL's for the whole binary, so no GL context is needed.
#pragma once

#include <GL/gl.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "literal_globe.h"

// One call other than glColor3d and glVertex3d (those fill `vertices`):
// its name, its numeric arguments widened to double, and for glCallLists
// the text whose character codes it was given.
struct GlCall {
  GlCall(std::string n, std::vector<double> a = {}, std::string t = {})
      : name(std::move(n)), args(std::move(a)), text(std::move(t)) {}
  std::string name;
  std::vector<double> args;
  std::string text;
  bool operator==(const GlCall& other) const {
    return name == other.name && args == other.args && text == other.text;
  }
};
void PrintTo(const GlCall& call, std::ostream* os);

struct GlRecord {
  int begins = 0;
  int ends = 0;
  GLenum mode = 0;
  std::vector<literal::Vertex> vertices;
  std::vector<GlCall> calls;  // in order
  // Call-order faults: a vertex with no colour of its own, a colour not
  // followed by a vertex, a colour or vertex outside glBegin/glEnd.
  int verticesWithoutColour = 0;
  int coloursWithoutVertex = 0;
  int callsOutsideStrip = 0;
};

// Clears the record; the next calls are recorded from scratch.
void ResetGlRecord();
const GlRecord& Recorded();
