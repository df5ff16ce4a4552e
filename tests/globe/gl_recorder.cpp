#include "gl_recorder.h"

namespace {
GlRecord g_record;
bool g_inStrip = false;
bool g_colourPending = false;
double g_colour[3];
}  // namespace

void ResetGlRecord() {
  g_record = GlRecord();
  g_record.vertices.reserve(250001);
  g_inStrip = false;
  g_colourPending = false;
}

const GlRecord& Recorded() {
  return g_record;
}

void RecordBegin(GLenum mode) {
  ++g_record.begins;
  g_record.mode = mode;
  g_inStrip = true;
}

void RecordEnd() {
  ++g_record.ends;
  if (g_colourPending) ++g_record.coloursWithoutVertex;
  g_colourPending = false;
  g_inStrip = false;
}

void RecordColor3d(GLdouble red, GLdouble green, GLdouble blue) {
  if (!g_inStrip) ++g_record.callsOutsideStrip;
  if (g_colourPending) ++g_record.coloursWithoutVertex;
  g_colour[0] = red;
  g_colour[1] = green;
  g_colour[2] = blue;
  g_colourPending = true;
}

void RecordVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  if (!g_inStrip) ++g_record.callsOutsideStrip;
  if (!g_colourPending) ++g_record.verticesWithoutColour;
  g_colourPending = false;
  g_record.vertices.push_back({{g_colour[0], g_colour[1], g_colour[2]}, {x, y, z}});
}
