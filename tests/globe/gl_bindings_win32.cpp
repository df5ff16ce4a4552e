// Windows: GL/gl.h declares the GL calls dllimport, so code compiled against
// it calls them through the import pointers __imp_glBegin and so on.
// Defining those pointers here, at the recorder's definitions (compiled
// without dllimport, see CMakeLists.txt), makes the linker take them instead
// of OPENGL32's import library.
#include <GL/gl.h>

#define GLOBE_RECORDED_CALLS(X)                                                                             \
  X(glBegin)                                                                                                \
  X(glEnd) X(glColor3d) X(glVertex3d) X(glClear) X(glEnable) X(glDisable) X(glLoadIdentity) X(glPushMatrix) \
      X(glPopMatrix) X(glTranslatef) X(glRotatef) X(glColor3f) X(glRasterPos2f) X(glPushAttrib)             \
          X(glPopAttrib) X(glListBase) X(glCallLists)

extern "C" {
#define GLOBE_IMPORT_POINTER(name) decltype(&name) __imp_##name = &name;
GLOBE_RECORDED_CALLS(GLOBE_IMPORT_POINTER)
#undef GLOBE_IMPORT_POINTER
}
