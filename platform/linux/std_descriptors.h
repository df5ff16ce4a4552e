// Standard descriptors that the program was started without.
#pragma once

namespace platform {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that
// the next file or connection opened cannot take its number: otherwise a
// library's warning written to "standard error" would land in, say, the X
// connection. Runs by itself before the program's static constructors; calling
// it again does nothing.
void OpenClosedStandardDescriptors();

}  // namespace platform
