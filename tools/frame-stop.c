/* Preloaded into the real program by tools/growth-strip.sh: counts the
 * frames it shows (SDL_GL_SwapWindow) and stops the process (SIGSTOP) right
 * after each frame numbered in GLOBE_STOP_AT_FRAMES ("100 1000 3000"), so
 * that exactly that frame can be captured; SIGCONT lets it go on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  static long frames;
  if (real == NULL) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  ++frames;
  const char* list = getenv("GLOBE_STOP_AT_FRAMES");
  for (char* next; list != NULL && *list != '\0'; list = next) {
    const long stop = strtol(list, &next, 10);
    if (next == list) break;
    if (stop == frames) raise(SIGSTOP);
  }
}
