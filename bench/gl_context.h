// A hidden 640 x 480 window with an OpenGL compatibility context, current on
// the calling thread for the rest of the run, set up like the program's view:
// viewport 640 x 480, gluPerspective(45, 640 / 480., 0.1f, 200), the globe's
// transform (translate (0, 0, -100), rotate -20 about z) on the model-view
// matrix, smooth shading, depth test with GL_LEQUAL, GL_TEXTURE_2D enabled.
//
// Uses SDL's offscreen video driver (Mesa through EGL, no X server) unless
// SDL_VIDEODRIVER names another. Created by the first call; later calls return
// the first call's result. On failure says why on stderr and returns false.
#pragma once

bool BenchGlContext();
