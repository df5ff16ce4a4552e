// The page's side of the web home: the functions of our JavaScript library
// (library_page.js), the only way the home reaches the page. Those marked
// "yields" return to the browser's event loop and come back later
// (Emscripten's ASYNCIFY), so events, painting and timers run meanwhile.
#pragma once

#include <cstdint>

namespace platform::web {

// What page_next_event reports, in the order the page saw it.
enum PageEvent : int {
  kNoEvent = 0,
  kKeyDown = 1,           // flag: 1 for an auto-repeat
  kKeyUp = 2,
  kActivation = 3,        // flag: 1 when the page has the focus and is visible
  kFullScreenLeft = 4,    // the page is not (or no longer) in the canvas's full screen
};

// A glyph's box as page_render_glyph draws it, in whole pixels: the image is
// width x rows, its left edge xorig left of the pen and its bottom row yorig
// below the baseline; the pen then moves by xmove.
struct GlyphBox {
  int width;
  int rows;
  int xorig;
  int yorig;
  int xmove;
};

}  // namespace platform::web

extern "C" {
// Installs the page's listeners and its on-screen keys; the page reports its
// events with these kinds (PageEvent). An on-screen key is reported as the
// keyboard key it stands for, auto-repeats included.
void page_start(int keyDown, int keyUp, int activation, int fullScreenLeft);
// Takes the page's listeners away and hides the canvas; the page reports
// nothing more.
void page_stop();

// Yields once and comes back as soon as the browser has run what waits.
void page_yield();
// Yields until the page has an event for the program or `milliseconds` pass.
void page_wait(int milliseconds);
// The oldest event not yet taken; fills key and code (KeyboardEvent.key and
// .code, NUL-terminated, cut to their sizes) for keys, `flag` as PageEvent says.
int page_next_event(char* key, int keySize, char* code, int codeSize, int* flag);

// Shows the modal dialog and yields until it is answered; the id of the
// button chosen. `labels` holds `count` labels, each ended by '\n'; `ids`
// their ids. Return chooses `returnIndex`, Escape `escapeIndex`. `icon` is
// "question", "stop", "exclamation" or "information".
int page_show_dialog(const char* caption, const char* text, const char* icon, const char* labels,
                     const int* ids, int count, int returnIndex, int escapeIndex);

// Asks for the canvas in full screen and yields until the browser grants or
// refuses it (at once where it has no element full screen); 1 when granted.
// Whether the page is in our full screen is the home's to know
// (HomeState::fullScreen), not the page's.
int page_request_fullscreen();
// Leaves full screen, if the page is in it.
void page_exit_fullscreen();

// Shows the canvas (titled `title`, the page's title) at its drawing size, or hides it.
void page_show_canvas(const char* title, int width, int height);
void page_hide_canvas();
// The canvas's drawing size: as the page gives it until a window is shown
// on it, then the window's.
void page_canvas_size(int* width, int* height);
// The pointer over the canvas.
void page_show_cursor(int visible);

// The program's script in full (its URL), NUL-terminated and cut to `size`;
// the bytes written, 0 where the page does not know it.
int page_program_file(char* file, int size);

// Counts a frame shown; the page reports the count (window.globePage).
void page_frame_shown();

// The ascent and descent of the face named `face` (the page's face of that
// name, else the browser's sans-serif) as fractions of its em.
void page_face_metrics(const char* face, double* ascentPerEm, double* descentPerEm);
// Draws one character of that face at `emPixels` into a coverage image of
// box->width x box->rows bytes, allocated with malloc (the caller frees it);
// null when the page cannot draw text.
std::uint8_t* page_render_glyph(const char* face, int character, double emPixels, int weight, int italic,
                                platform::web::GlyphBox* box);

// The program has ended with `exitCode`: the page says so and offers to
// start it again. (An abort shows the same screen, saying it was an error.)
void page_end(int exitCode);
// The browser has lost the canvas's WebGL context: the page says so and
// offers to start again, and the program stops where it is (yields for
// ever), as a process ends whose display connection is lost.
void page_end_context_lost();
}
