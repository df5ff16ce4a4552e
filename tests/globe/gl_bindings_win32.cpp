// Windows: GL/gl.h declares the GL calls dllimport, so code compiled against
// it calls them through the import pointers __imp_glBegin and so on.
// Defining those pointers here, at the recorder's definitions (compiled
// without dllimport, see CMakeLists.txt), makes the linker take them instead
// of OPENGL32's import library.
#include <GL/gl.h>

// One pointer for each call gl_recorder.cpp defines.
extern "C" {
decltype(&glBegin) __imp_glBegin = &glBegin;
decltype(&glEnd) __imp_glEnd = &glEnd;
decltype(&glColor3d) __imp_glColor3d = &glColor3d;
decltype(&glVertex3d) __imp_glVertex3d = &glVertex3d;
decltype(&glClear) __imp_glClear = &glClear;
decltype(&glEnable) __imp_glEnable = &glEnable;
decltype(&glDisable) __imp_glDisable = &glDisable;
decltype(&glLoadIdentity) __imp_glLoadIdentity = &glLoadIdentity;
decltype(&glPushMatrix) __imp_glPushMatrix = &glPushMatrix;
decltype(&glPopMatrix) __imp_glPopMatrix = &glPopMatrix;
decltype(&glTranslatef) __imp_glTranslatef = &glTranslatef;
decltype(&glRotatef) __imp_glRotatef = &glRotatef;
decltype(&glColor3f) __imp_glColor3f = &glColor3f;
decltype(&glRasterPos2f) __imp_glRasterPos2f = &glRasterPos2f;
decltype(&glPushAttrib) __imp_glPushAttrib = &glPushAttrib;
decltype(&glPopAttrib) __imp_glPopAttrib = &glPopAttrib;
decltype(&glListBase) __imp_glListBase = &glListBase;
decltype(&glCallLists) __imp_glCallLists = &glCallLists;
}
