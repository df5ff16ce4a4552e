// Windows: GL/gl.h declares the GL calls dllimport, so the model calls them
// through the import pointers __imp_glBegin and so on. Defining those
// pointers here makes the linker take them instead of OPENGL32's import
// library, and every call lands in the recorder.
#include "gl_recorder.h"

extern "C" {

void(APIENTRY* __imp_glBegin)(GLenum) = &RecordBegin;
void(APIENTRY* __imp_glEnd)() = &RecordEnd;
void(APIENTRY* __imp_glColor3d)(GLdouble, GLdouble, GLdouble) = &RecordColor3d;
void(APIENTRY* __imp_glVertex3d)(GLdouble, GLdouble, GLdouble) = &RecordVertex3d;

}  // extern "C"
