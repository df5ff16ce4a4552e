// Linux: the binary's own definitions take the place of libGL's.
#include "gl_recorder.h"

extern "C" {

void glBegin(GLenum mode) {
  RecordBegin(mode);
}
void glEnd() {
  RecordEnd();
}
void glColor3d(GLdouble red, GLdouble green, GLdouble blue) {
  RecordColor3d(red, green, blue);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  RecordVertex3d(x, y, z);
}

}  // extern "C"
