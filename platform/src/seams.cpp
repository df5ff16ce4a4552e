/*
 * Holds the single set of hooks, built with defaults on first use.
 */
#include "seams.h"

namespace platform::seams {

Hooks& hooks() {
  static Hooks instance;
  return instance;
}

}  // namespace platform::seams
