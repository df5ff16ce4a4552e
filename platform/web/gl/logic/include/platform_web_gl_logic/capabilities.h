// The capabilities glEnable and glDisable take (GL 1.1's), the attribute
// group each belongs to, and which of them WebGL has.
#pragma once

#include <GL/gl.h>

#include <cstddef>

namespace web_gl {

struct Capability {
  GLenum name;
  GLbitfield group;  // its attribute group besides GL_ENABLE_BIT
  bool webgl;        // WebGL has it: it goes on to WebGL
  bool initially;    // enabled in a new context
};

// Every capability, in one table; a capability's index in it is its slot.
extern const Capability kCapabilities[];
extern const std::size_t kCapabilityCount;

// The slot of `name`, or -1 for a name glEnable does not take.
int CapabilitySlot(GLenum name);

}  // namespace web_gl
