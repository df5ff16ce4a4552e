// The display guardian helper (see ../display_guardian.h).
//
//   <name> DISPLAY      standard input: a socket from the program
//
// Records the screen size and every CRTC's mode, position, rotation and
// outputs through XRandR, writes one byte 'R' to the socket, and waits for
// the socket to close, which happens when the program ends, whichever way.
// Then it puts back whatever still differs and exits. Close signals from a
// terminal are not for it: the program handles those, and the guardian must
// outlive the program to do its work.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

const char* g_name = "display-guardian";

struct Crtc {
  RRCrtc id = 0;
  int x = 0, y = 0;
  RRMode mode = None;
  Rotation rotation = RR_Rotate_0;
  std::vector<RROutput> outputs;
  bool operator==(const Crtc& o) const {
    return id == o.id && x == o.x && y == o.y && mode == o.mode && rotation == o.rotation &&
           outputs == o.outputs;
  }
};

struct Configuration {
  int width = 0, height = 0;  // the screen, in pixels
  std::vector<Crtc> crtcs;
  bool operator==(const Configuration& o) const {
    return width == o.width && height == o.height && crtcs == o.crtcs;
  }
};

// Xlib's default handler would end the guardian on the first refused
// request; one refused CRTC must not stop the others from being put back.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// The X server has gone: there is no display left to put back.
int ServerGone(Display*) {
  _exit(0);
}

bool Read(Display* display, Window root, Configuration* config) {
  Window ignoredRoot = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, root, &ignoredRoot, &x, &y, &width, &height, &border, &depth)) return false;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return false;
  config->width = static_cast<int>(width);
  config->height = static_cast<int>(height);
  config->crtcs.clear();
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    Crtc crtc;
    crtc.id = resources->crtcs[i];
    crtc.x = info->x;
    crtc.y = info->y;
    crtc.mode = info->mode;
    crtc.rotation = info->rotation;
    crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
    config->crtcs.push_back(crtc);
    XRRFreeCrtcInfo(info);
  }
  XRRFreeScreenResources(resources);
  return true;
}

// Takes the changed CRTCs off, sets the screen size back, then puts each
// CRTC back as it was: a CRTC may not reach outside the screen at any step.
void Restore(Display* display, Window root, const Configuration& saved, const Configuration& now, int mmWidth,
             int mmHeight) {
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) {
    XUngrabServer(display);
    return;
  }
  std::vector<const Crtc*> changed;
  for (const Crtc& crtc : saved.crtcs) {
    const Crtc* current = nullptr;
    for (const Crtc& c : now.crtcs) {
      if (c.id == crtc.id) current = &c;
    }
    if (current != nullptr && *current == crtc) continue;
    changed.push_back(&crtc);
    XRRSetCrtcConfig(display, resources, crtc.id, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
  }
  if (now.width != saved.width || now.height != saved.height) {
    XRRSetScreenSize(display, root, saved.width, saved.height, mmWidth, mmHeight);
  }
  for (const Crtc* crtc : changed) {
    if (crtc->mode == None) continue;
    XRRSetCrtcConfig(display, resources, crtc->id, CurrentTime, crtc->x, crtc->y, crtc->mode, crtc->rotation,
                     const_cast<RROutput*>(crtc->outputs.data()), static_cast<int>(crtc->outputs.size()));
  }
  XRRFreeScreenResources(resources);
  XUngrabServer(display);
  XSync(display, False);
}

// Blocks until the program's end of the socket is closed.
void AwaitTheProgramsEnd() {
  char byte = 0;
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0 && argv[0] != nullptr) {
    const char* slash = argv[0];
    for (const char* c = argv[0]; *c != '\0'; ++c) {
      if (*c == '/') slash = c + 1;
    }
    g_name = slash;
  }
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  Display* display = XOpenDisplay(argc > 1 ? argv[1] : nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open display %s\n", g_name, argc > 1 ? argv[1] : "");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(ServerGone);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
      major * 100 + minor < 102) {
    std::fprintf(stderr, "%s: the X server has no XRandR 1.2\n", g_name);
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const int mmWidth = DisplayWidthMM(display, DefaultScreen(display));
  const int mmHeight = DisplayHeightMM(display, DefaultScreen(display));
  Configuration saved;
  if (!Read(display, root, &saved)) {
    std::fprintf(stderr, "%s: cannot read the display configuration\n", g_name);
    return 1;
  }
  if (write(STDIN_FILENO, "R", 1) != 1) return 1;  // the program is gone already

  AwaitTheProgramsEnd();

  Configuration now;
  if (!Read(display, root, &now) || now == saved) return 0;
  Restore(display, root, saved, now, mmWidth, mmHeight);
  Configuration after;
  const bool restored = Read(display, root, &after) && after == saved;
  std::fprintf(stderr, "%s: the program left the screen at %dx%d; %s %dx%d\n", g_name, now.width, now.height,
               restored ? "put back to" : "could not put back all of", saved.width, saved.height);
  XCloseDisplay(display);
  return restored ? 0 : 1;
}
