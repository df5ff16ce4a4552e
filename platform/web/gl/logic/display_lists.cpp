/*
 * Keeps display lists by name and decodes the name arrays given to glCallLists. The store hands
 * out runs of unused names, each holding an empty list until Replace puts commands in it. Decoding
 * is separate from the store: it yields offsets with no list base added and does not check that
 * the lists exist.
 */
#include "platform_web_gl_logic/display_lists.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace web_gl {

GLuint ListStore::Generate(GLsizei range) {
  if (range <= 0) return 0;
  // The lowest gap of `range` names above 0 between the names in use.
  std::uint64_t candidate = 1;
  // Relies on ascending names: the first name at or past candidate + range proves the gap. With 1,
  // 2 and 5 in use, a range of 2 gives 3, while a range of 3 gives 6.
  for (const auto& [name, list] : lists_) {
    if (name >= candidate + static_cast<std::uint64_t>(range)) break;
    if (name >= candidate) candidate = static_cast<std::uint64_t>(name) + 1;
  }
  // The sum is 64-bit, so a run past the largest GLuint is caught here instead of wrapping round
  // to low names.
  if (candidate + static_cast<std::uint64_t>(range) - 1 > std::numeric_limits<GLuint>::max()) return 0;
  const auto first = static_cast<GLuint>(candidate);
  // Empty lists reserve the names, so the next call skips them.
  for (GLsizei k = 0; k < range; ++k) lists_.emplace(first + static_cast<GLuint>(k), CommandList());
  return first;
}

const CommandList* ListStore::Find(GLuint name) const {
  const auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : &it->second;
}

CommandList* ListStore::Find(GLuint name) {
  const auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : &it->second;
}

CommandList ListStore::Replace(GLuint name, CommandList commands) {
  // An unused name gets an entry here, and the returned list is then empty. Returning the old
  // commands lets the caller release what they hold.
  CommandList& slot = lists_[name];
  CommandList previous = std::move(slot);
  slot = std::move(commands);
  return previous;
}

namespace {

template <typename T>
void DecodeAs(GLsizei n, const void* lists, std::vector<GLuint>& offsets) {
  const auto* bytes = static_cast<const unsigned char*>(lists);
  for (GLsizei k = 0; k < n; ++k) {
    T value;
    // Copied because client memory need not be aligned for T.
    std::memcpy(&value, bytes + static_cast<std::size_t>(k) * sizeof(T), sizeof(T));
    if constexpr (std::is_floating_point_v<T>) {
      // A float names the list of its integer value.
      offsets.push_back(static_cast<GLuint>(static_cast<std::int64_t>(value)));
    } else {
      // Signed offsets wrap as unsigned names do: base + (-1) is base - 1.
      offsets.push_back(static_cast<GLuint>(value));
    }
  }
}

// GL_2_BYTES and the others: each name is `width` bytes, the first most
// significant.
void DecodeBytes(GLsizei n, const void* lists, int width, std::vector<GLuint>& offsets) {
  const auto* bytes = static_cast<const GLubyte*>(lists);
  for (GLsizei k = 0; k < n; ++k) {
    GLuint value = 0;
    // Bytes 1, 2 with width 2 give 1 * 256 + 2 = 258.
    for (int b = 0; b < width; ++b) value = value << 8 | bytes[static_cast<std::size_t>(k) * width + b];
    offsets.push_back(value);
  }
}

}  // namespace

bool DecodeListNames(GLsizei n, GLenum type, const void* lists, std::vector<GLuint>& offsets) {
  // Cleared before the type is checked, so an unknown type leaves no stale offsets.
  offsets.clear();
  switch (type) {
    case GL_BYTE: DecodeAs<GLbyte>(n, lists, offsets); return true;
    case GL_UNSIGNED_BYTE: DecodeAs<GLubyte>(n, lists, offsets); return true;
    case GL_SHORT: DecodeAs<GLshort>(n, lists, offsets); return true;
    case GL_UNSIGNED_SHORT: DecodeAs<GLushort>(n, lists, offsets); return true;
    case GL_INT: DecodeAs<GLint>(n, lists, offsets); return true;
    case GL_UNSIGNED_INT: DecodeAs<GLuint>(n, lists, offsets); return true;
    case GL_FLOAT: DecodeAs<GLfloat>(n, lists, offsets); return true;
    case GL_2_BYTES: DecodeBytes(n, lists, 2, offsets); return true;
    case GL_3_BYTES: DecodeBytes(n, lists, 3, offsets); return true;
    case GL_4_BYTES: DecodeBytes(n, lists, 4, offsets); return true;
    default: return false;
  }
}

}  // namespace web_gl
