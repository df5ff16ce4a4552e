// The globe the drawing benchmarks draw and its strip computed beforehand.
#pragma once

#include <vector>

#include "globe/Globe.h"
#include "literal_globe.h"

// A globe grown by 300 faults from a fixed seed, so that it has land and sea;
// made once per process.
CGlobe& GrownGlobe();

// The 250,001 vertices of GrownGlobe().Draw() as the literal reference
// computes them; made once per process.
const std::vector<literal::Vertex>& GrownStrip();

// Sends `strip` through the calls CGlobe::Draw makes: one GL_TRIANGLE_STRIP,
// a glColor3d and a glVertex3d per vertex.
void Replay(const std::vector<literal::Vertex>& strip);
