// Display lists: their names, the commands they hold, and the list names
// glCallLists reads.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

#include "platform_web_gl_logic/bitmap.h"
#include "platform_web_gl_logic/color.h"
#include "platform_web_gl_logic/matrices.h"

namespace web_gl {

// A bitmap with its placement and move, unpacked when the list was compiled.
// The drawing side may keep an uploaded copy under `handle` (0: none yet).
struct BitmapCommand {
  BitmapImage image;
  float xorig;
  float yorig;
  float xmove;
  float ymove;
  std::uint32_t handle = 0;
};
struct RasterPosCommand {
  double x, y, z, w;
};
struct ColorCommand {
  Color color;
};
struct BeginCommand {
  GLenum mode;
};
struct VertexCommand {
  float x, y, z;
};
struct EndCommand {};
struct ListBaseCommand {
  GLuint base;
};
struct CallListCommand {
  GLuint list;
};
// The names given to glCallLists, before the list base is added: the base in
// effect when the list is executed applies.
struct CallListsCommand {
  std::vector<GLuint> offsets;
};
struct PushAttribCommand {
  GLbitfield mask;
};
struct PopAttribCommand {};
struct MatrixModeCommand {
  GLenum mode;
};
// glLoadIdentity and glLoadMatrix load, glTranslate, glRotate, glScale,
// glFrustum, glOrtho and glMultMatrix multiply in their matrix.
struct LoadMatrixCommand {
  MatrixD matrix;
};
struct MultMatrixCommand {
  MatrixD matrix;
};
struct PushMatrixCommand {};
struct PopMatrixCommand {};
struct EnableCommand {
  GLenum capability;
  bool enabled;
};
struct ClearCommand {
  GLbitfield mask;
};
struct ClearColorCommand {
  Color color;
};
struct ClearDepthCommand {
  double depth;
};
struct DepthFuncCommand {
  GLenum func;
};
struct ShadeModelCommand {
  GLenum mode;
};
struct ViewportCommand {
  GLint x, y;
  GLsizei width, height;
};
struct DepthRangeCommand {
  double zNear, zFar;
};
struct HintCommand {
  GLenum target, mode;
};

using Command = std::variant<BitmapCommand, RasterPosCommand, ColorCommand, BeginCommand, VertexCommand,
                             EndCommand, ListBaseCommand, CallListCommand, CallListsCommand, PushAttribCommand,
                             PopAttribCommand, MatrixModeCommand, LoadMatrixCommand, MultMatrixCommand,
                             PushMatrixCommand, PopMatrixCommand, EnableCommand, ClearCommand, ClearColorCommand,
                             ClearDepthCommand, DepthFuncCommand, ShadeModelCommand, ViewportCommand,
                             DepthRangeCommand, HintCommand>;
using CommandList = std::vector<Command>;

// The names in use and their lists. A name is in use from glGenLists (with
// an empty list) or glNewList until glDeleteLists.
class ListStore {
 public:
  // The first of `range` consecutive names not in use, all marked in use
  // with empty lists; 0 when there is no such run.
  GLuint Generate(GLsizei range);
  // Lists [first, first + range) that exist; names not in use are skipped.
  // Every removed list is handed to `release` before it goes.
  template <typename Release>
  void Delete(GLuint first, GLsizei range, Release&& release);
  template <typename Release>
  void Clear(Release&& release) {
    for (auto& [name, list] : lists_) release(list);
    lists_.clear();
  }
  bool Contains(GLuint name) const { return lists_.count(name) != 0; }
  // The commands of `name`, or null when the name is not in use.
  const CommandList* Find(GLuint name) const;
  CommandList* Find(GLuint name);
  // Replaces (or creates) list `name`; returns the commands it held.
  CommandList Replace(GLuint name, CommandList commands);

 private:
  std::map<GLuint, CommandList> lists_;  // nodes stay put while others come and go
};

template <typename Release>
void ListStore::Delete(GLuint first, GLsizei range, Release&& release) {
  const std::uint64_t end = static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(range);
  auto it = lists_.lower_bound(first);
  while (it != lists_.end() && it->first < end) {
    release(it->second);
    it = lists_.erase(it);
  }
}

// The `n` list offsets of glCallLists' array of `type` (GL_BYTE ...
// GL_4_BYTES). False for a type glCallLists does not take.
bool DecodeListNames(GLsizei n, GLenum type, const void* lists, std::vector<GLuint>& offsets);

}  // namespace web_gl
