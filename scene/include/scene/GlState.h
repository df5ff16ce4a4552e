// The frame's fixed OpenGL state and its projection, as free functions: the
// main frame sets them up, and the browser benchmark draws under the same.
#pragma once

// Smooth shading, the clear colour and depth, the depth test, the nicest
// perspective correction, texturing on.
void SetFixedGlState();

// The viewport and a 45-degree perspective for a client area of
// width x height (a height of 0 counts as 1); the modelview left as identity.
void SetProjection(int width, int height);
