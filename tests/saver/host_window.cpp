// A window for the screensaver to be hosted in, made as another program
// would: a plain X window in the screen's default visual, mapped, its id on
// standard output. Commands on standard input, one a line:
//   size W H    resize it (the reply "sized" once the server has it)
//   mapped      reply "mapped yes" or "mapped no"
//   destroy     destroy it (reply "destroyed")
// It ends at the end of its input.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 640;
  const int height = argc > 2 ? std::atoi(argv[2]) : 480;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "host_window: no display\n");
    return 1;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0,
                                            BlackPixel(display, DefaultScreen(display)));
  XStoreName(display, window, "saver host");
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  char line[128];
  bool alive = true;
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    int w = 0, h = 0;
    if (std::sscanf(line, "size %d %d", &w, &h) == 2 && alive) {
      XResizeWindow(display, window, w, h);
      XSync(display, False);
      std::printf("sized\n");
    } else if (std::strncmp(line, "mapped", 6) == 0) {
      XWindowAttributes attributes;
      const bool mapped =
          alive && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
      std::printf("mapped %s\n", mapped ? "yes" : "no");
    } else if (std::strncmp(line, "destroy", 7) == 0 && alive) {
      XDestroyWindow(display, window);
      XSync(display, False);
      alive = false;
      std::printf("destroyed\n");
    }
    std::fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
