// The calls a test may make fail (through platform_testing), from one list:
// a misspelt name does not compile.
#pragma once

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

namespace platform::seams {

// Enumerators run from 0 in list order, so GetDC is 0 and ChangeDisplaySettingsA is 9, which
// leaves Count at 10. Hooks::failing has Count bits and Fails() uses the value as a bit index, so
// Count must stay last and must not be passed as a call.
enum class Call {
// Keeps the name and drops the description. The comma after each name lets Count follow the
// expanded list directly.
#define PLATFORM_CALL_ENUMERATOR(name, what) name,
  PLATFORM_FAILABLE_CALLS(PLATFORM_CALL_ENUMERATOR)
#undef PLATFORM_CALL_ENUMERATOR
      Count
};

}  // namespace platform::seams
