// What the layer shares with its test seams (platform_testing): the
// calls a test may make fail, from one list (a misspelt name does not
// compile), and the records of a logical font and a message box.
#pragma once

#include <string>

#include "platform/win32/types.h"

// X(name, what fails)
#define PLATFORM_FAILABLE_CALLS(X)                                                  \
  X(GetDC, "GetDC returns NULL")                                                    \
  X(ChoosePixelFormat, "ChoosePixelFormat returns 0")                               \
  X(SetPixelFormat, "SetPixelFormat returns FALSE")                                 \
  X(wglCreateContext, "wglCreateContext returns NULL")                              \
  X(wglMakeCurrent, "making a context current fails")                               \
  X(wglMakeCurrentNull, "wglMakeCurrent(NULL, NULL), releasing the context, fails") \
  X(wglDeleteContext, "wglDeleteContext returns FALSE")                             \
  X(ReleaseDC, "ReleaseDC returns 0")                                               \
  X(DestroyWindow, "DestroyWindow returns FALSE and destroys nothing")              \
  X(ChangeDisplaySettingsA, "every display change fails and changes nothing")

namespace platform::testing {

enum class Call {
#define PLATFORM_CALL_ENUMERATOR(name, what) name,
  PLATFORM_FAILABLE_CALLS(PLATFORM_CALL_ENUMERATOR)
#undef PLATFORM_CALL_ENUMERATOR
      Count
};

// A logical font as CreateFontA records it.
struct LogicalFont {
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  DWORD charSet = 0;
  DWORD quality = 0;
  std::string face;
};

// A message box as it was asked for.
struct MessageBoxCall {
  std::string text;
  std::string caption;
  UINT flags = 0;
  HWND owner = nullptr;
};

}  // namespace platform::testing
