/*
 * Stands in for OpenGL by writing each call into one global record instead of drawing. Colours and
 * vertices are paired: glColor3d stores a colour as pending, and the next glVertex3d takes it into
 * a vertex, while calls that break this order or fall outside glBegin and glEnd are counted. The
 * other calls are logged in order with their arguments. The state is shared and unlocked, so a
 * test calls ResetGlRecord, draws, then reads Recorded.
 */
#include "gl_recorder.h"

namespace {
GlRecord g_record;
bool g_inStrip = false;
bool g_colourPending = false;
double g_colour[3];

void Log(const char* name, std::vector<double> args = {}, std::string text = {}) {
  g_record.calls.push_back({name, std::move(args), std::move(text)});
}
}  // namespace

void PrintTo(const GlCall& call, std::ostream* os) {
  *os << call.name << "(";
  for (size_t i = 0; i < call.args.size(); ++i) *os << (i ? ", " : "") << call.args[i];
  if (!call.text.empty()) *os << (call.args.empty() ? "" : ", ") << '"' << call.text << '"';
  *os << ")";
}

void ResetGlRecord() {
  g_record = GlRecord();
  // Room for a whole globe strip of 250001 vertices, so that drawing one does not reallocate. It
  // must follow the assignment above, which replaces the vector.
  g_record.vertices.reserve(250001);
  g_inStrip = false;
  g_colourPending = false;
}

// Gives the live record, not a copy: the next reset or GL call changes what the caller sees.
const GlRecord& Recorded() {
  return g_record;
}

extern "C" {

void glBegin(GLenum mode) {
  ++g_record.begins;
  g_record.mode = mode;
  g_inStrip = true;
  Log("glBegin", {static_cast<double>(mode)});
}

void glEnd() {
  ++g_record.ends;
  // A colour still pending here never got its vertex.
  if (g_colourPending) ++g_record.coloursWithoutVertex;
  g_colourPending = false;
  g_inStrip = false;
  Log("glEnd");
}

void glColor3d(GLdouble red, GLdouble green, GLdouble blue) {
  if (!g_inStrip) ++g_record.callsOutsideStrip;
  if (g_colourPending) ++g_record.coloursWithoutVertex;
  g_colour[0] = red;
  g_colour[1] = green;
  g_colour[2] = blue;
  g_colourPending = true;
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  if (!g_inStrip) ++g_record.callsOutsideStrip;
  // Such a vertex is still recorded, with the colour last set, so the strip keeps its length.
  if (!g_colourPending) ++g_record.verticesWithoutColour;
  g_colourPending = false;
  g_record.vertices.push_back({{g_colour[0], g_colour[1], g_colour[2]}, {x, y, z}});
}

void glClear(GLbitfield mask) {
  Log("glClear", {static_cast<double>(mask)});
}

void glEnable(GLenum cap) {
  Log("glEnable", {static_cast<double>(cap)});
}

void glDisable(GLenum cap) {
  Log("glDisable", {static_cast<double>(cap)});
}

void glLoadIdentity() {
  Log("glLoadIdentity");
}

void glPushMatrix() {
  Log("glPushMatrix");
}

void glPopMatrix() {
  Log("glPopMatrix");
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  Log("glTranslatef", {x, y, z});
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  Log("glRotatef", {angle, x, y, z});
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
  Log("glColor3f", {red, green, blue});
}

void glRasterPos2f(GLfloat x, GLfloat y) {
  Log("glRasterPos2f", {x, y});
}

void glPushAttrib(GLbitfield mask) {
  Log("glPushAttrib", {static_cast<double>(mask)});
}

void glPopAttrib() {
  Log("glPopAttrib");
}

void glListBase(GLuint base) {
  Log("glListBase", {static_cast<double>(base)});
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  std::string text;
  // The list has a length and no terminator, so exactly n bytes are copied. Other types leave the
  // text empty.
  if (type == GL_UNSIGNED_BYTE && n > 0) text.assign(static_cast<const char*>(lists), static_cast<size_t>(n));
  Log("glCallLists", {static_cast<double>(type)}, std::move(text));
}

}  // extern "C"
