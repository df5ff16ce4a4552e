// The browser build's benchmark program, driven by index.html: the globe's
// per-frame work in wasm without GL, and its drawing through
// platform/web/gl beside a baseline that draws the same 250,001 vertices
// from one plain vertex buffer, under the same matrices.
//
// Every function the page calls returns at once; the page times them and
// waits for the GPU after each (a one-pixel read).

#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "globe/Globe.h"
#include "literal_globe.h"
#include "platform/crt.h"
#include "platform_web_gl/canvas_context.h"
#include "scene/GlState.h"

// Defined in library_web_bench.js.
extern "C" {
void bench_size_canvas(int width, int height);
// Rasterises character `code` of the overlay's font into `bits` (1 bit per
// pixel, rows of 4-byte multiples from the bottom up); its size, origin and
// advance come back through the pointers. False when `bits` is too small.
int bench_glyph(int code, GLubyte* bits, int capacity, int* width, int* height, int* xorig, int* yorig,
                int* advance);
void bench_plain_draw(const void* vertices, int count, const float* modelview, const float* projection);
}

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;

struct PlainVertex {
  float position[3];
  std::uint8_t color[4];
};

struct Bench {
  std::unique_ptr<CGlobe> globe = std::make_unique<CGlobe>();
  std::vector<literal::Vertex> strip;  // one Draw's vertices, for the baselines
  std::vector<PlainVertex> plain;
  GLuint fontBase = 0;
  float spin = 0.0f;
  int step = 0;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

std::uint8_t Byte(double c) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(c, 0.0), 1.0) * 255.0));
}

// A globe with land and sea, the same on every run.
void Grow(CGlobe& globe) {
  crt::srand(20240601);
  for (int pass = 0; pass < 300; ++pass) globe.ApplyFaults(1);
}

// Glyph lists as the overlay font's: one glBitmap each, spaces included.
GLuint MakeGlyphLists() {
  const GLuint base = glGenLists(kGlyphCount);
  std::vector<GLubyte> bits(64 * 64 / 8);
  for (int k = 0; k < kGlyphCount; ++k) {
    int width = 0, height = 0, xorig = 0, yorig = 0, advance = 0;
    if (!bench_glyph(kFirstGlyph + k, bits.data(), static_cast<int>(bits.size()), &width, &height, &xorig,
                     &yorig, &advance)) {
      continue;
    }
    glNewList(base + k, GL_COMPILE);
    glBitmap(width, height, static_cast<GLfloat>(xorig), static_cast<GLfloat>(yorig),
             static_cast<GLfloat>(advance), 0.0f, width > 0 ? bits.data() : nullptr);
    glEndList();
  }
  return base;
}

void LoadGlobeTransform(float spin) {
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -100.0f);
  glRotatef(-20.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(spin, 0.0f, 1.0f, 0.0f);
}

void Overlay(const char* text) {
  glLoadIdentity();
  glPushMatrix();
  glDisable(GL_TEXTURE_2D);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  glColor3f(255.0f, 255.0f, 255.0f);
  glRasterPos2f(-0.45f, 0.32f);
  glPushAttrib(GL_LIST_BIT);
  glListBase(TheBench().fontBase - kFirstGlyph);
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
  glEnable(GL_TEXTURE_2D);
  glPopMatrix();
}

}  // namespace

extern "C" {

// Milliseconds per call, over `passes` calls, with no GL context: one fault
// pass, and one Draw() whose vertices go nowhere.
EMSCRIPTEN_KEEPALIVE double bench_fault_ms(int passes) {
  CGlobe& globe = *TheBench().globe;
  const double start = emscripten_get_now();
  for (int k = 0; k < passes; ++k) globe.ApplyFaults(1);
  return (emscripten_get_now() - start) / passes;
}

EMSCRIPTEN_KEEPALIVE double bench_draw_no_context_ms(int passes) {
  CGlobe& globe = *TheBench().globe;
  const double start = emscripten_get_now();
  for (int k = 0; k < passes; ++k) globe.Draw();
  return (emscripten_get_now() - start) / passes;
}

// The context, the program's state, the glyph lists and the baselines'
// vertices. False when there is no WebGL.
EMSCRIPTEN_KEEPALIVE int bench_setup() {
  Bench& bench = TheBench();
  bench_size_canvas(kWidth, kHeight);
  if (!web_gl::StartCanvasContext(24, 0)) return 0;
  // The program's fixed state and projection for a 640 x 480 client area.
  SetFixedGlState();
  SetProjection(kWidth, kHeight);
  bench.fontBase = MakeGlyphLists();
  // A fresh globe grown the same on every run (the timing above used one
  // seeded from the clock), so that the frames drawn from here on, and the
  // picture left at the end, are the same from run to run.
  bench.globe = std::make_unique<CGlobe>();
  Grow(*bench.globe);
  bench.strip = literal::Strip(*bench.globe);
  bench.plain.clear();
  for (const literal::Vertex& v : bench.strip) {
    bench.plain.push_back(PlainVertex{{static_cast<float>(v.position[0]), static_cast<float>(v.position[1]),
                                       static_cast<float>(v.position[2])},
                                      {Byte(v.color[0]), Byte(v.color[1]), Byte(v.color[2]), 255}});
  }
  return 1;
}

// The globe's draw as the program makes it: a fault, then Draw() through
// platform/web/gl.
EMSCRIPTEN_KEEPALIVE void bench_globe_ours() {
  Bench& bench = TheBench();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadGlobeTransform(bench.spin);
  bench.globe->ApplyFaults(1);
  bench.globe->Draw();
}

// The baselines' vertices through the same calls as Draw() makes, into the
// GL additions: the additions' cost without the globe's own work.
EMSCRIPTEN_KEEPALIVE void bench_globe_replay() {
  Bench& bench = TheBench();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadGlobeTransform(bench.spin);
  glBegin(GL_TRIANGLE_STRIP);
  for (const literal::Vertex& v : bench.strip) {
    glColor3d(v.color[0], v.color[1], v.color[2]);
    glVertex3d(v.position[0], v.position[1], v.position[2]);
  }
  glEnd();
}

// The same number of vertices from one vertex buffer, filled every frame.
EMSCRIPTEN_KEEPALIVE void bench_globe_plain() {
  Bench& bench = TheBench();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadGlobeTransform(bench.spin);
  GLfloat modelview[16];
  GLfloat projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  bench_plain_draw(bench.plain.data(), static_cast<int>(bench.plain.size()), modelview, projection);
}

// A whole frame as the program draws it: the overlay line, then the globe.
EMSCRIPTEN_KEEPALIVE void bench_frame_ours() {
  Bench& bench = TheBench();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  char text[256];
  std::snprintf(text, sizeof text, "Frames per Second: %d   Krok: %d", 0, bench.step++);
  Overlay(text);
  glPushMatrix();
  LoadGlobeTransform(bench.spin);
  bench.globe->ApplyFaults(1);
  bench.globe->Draw();
  glPopMatrix();
  bench.spin += 1.0f;
}

EMSCRIPTEN_KEEPALIVE int bench_gl_error() {
  return static_cast<int>(glGetError());
}

}  // extern "C"

int main() {
  return 0;
}
