// The page's canvas's one WebGL context, as the GL calls of this library
// draw into it.
#pragma once

namespace web_gl {

// Makes the canvas's WebGL 1 context (depth and stencil buffers when asked
// for, no antialiasing, no alpha, the drawing kept after it is shown) and
// builds the programs the GL calls draw with. False when the browser gives
// no context or a program fails to build; the console then says why.
bool StartCanvasContext(int depthBits, int stencilBits);
// The depth bits the context was given; 0 without one.
int CanvasContextDepthBits();
// True once the browser has taken the context away (a GPU reset, too many
// contexts): nothing is drawn into it any more.
bool CanvasContextLost();

}  // namespace web_gl
