/*
 * Lists the names glEnable accepts, with what Context needs to know of each, and finds a name's
 * place in that list. The place, called a slot, is the index under which Context keeps the enable
 * in its state and in the attribute stack, so the table and that state are always walked together.
 */
#include "platform_web_gl_logic/capabilities.h"

namespace web_gl {

// An entry gives the name, the glPushAttrib group that saves it, whether WebGL is told of it, and
// its initial value. The initial value must agree with WebGL's own, because Context::SetEnabled
// passes on only changes: GL_DITHER starts enabled in WebGL, so it is the one that starts true
// here. A name WebGL lacks must have false in the third place, or the backend would be asked to
// switch it.
const Capability kCapabilities[] = {
    // What WebGL does for us.
    {GL_DEPTH_TEST, GL_DEPTH_BUFFER_BIT, true, false},
    {GL_CULL_FACE, GL_POLYGON_BIT, true, false},
    {GL_BLEND, GL_COLOR_BUFFER_BIT, true, false},
    {GL_DITHER, GL_COLOR_BUFFER_BIT, true, true},
    {GL_SCISSOR_TEST, GL_SCISSOR_BIT, true, false},
    {GL_STENCIL_TEST, GL_STENCIL_BUFFER_BIT, true, false},
    {GL_POLYGON_OFFSET_FILL, GL_POLYGON_BIT, true, false},
    // Kept, and without effect on drawing (see context.h).
    {GL_TEXTURE_1D, GL_TEXTURE_BIT, false, false},
    {GL_TEXTURE_2D, GL_TEXTURE_BIT, false, false},
    {GL_TEXTURE_GEN_S, GL_TEXTURE_BIT, false, false},
    {GL_TEXTURE_GEN_T, GL_TEXTURE_BIT, false, false},
    {GL_TEXTURE_GEN_R, GL_TEXTURE_BIT, false, false},
    {GL_TEXTURE_GEN_Q, GL_TEXTURE_BIT, false, false},
    {GL_ALPHA_TEST, GL_COLOR_BUFFER_BIT, false, false},
    {GL_COLOR_LOGIC_OP, GL_COLOR_BUFFER_BIT, false, false},
    {GL_INDEX_LOGIC_OP, GL_COLOR_BUFFER_BIT, false, false},
    {GL_LIGHTING, GL_LIGHTING_BIT, false, false},
    {GL_COLOR_MATERIAL, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT0, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT1, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT2, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT3, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT4, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT5, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT6, GL_LIGHTING_BIT, false, false},
    {GL_LIGHT7, GL_LIGHTING_BIT, false, false},
    {GL_FOG, GL_FOG_BIT, false, false},
    {GL_NORMALIZE, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE0, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE1, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE2, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE3, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE4, GL_TRANSFORM_BIT, false, false},
    {GL_CLIP_PLANE5, GL_TRANSFORM_BIT, false, false},
    {GL_POINT_SMOOTH, GL_POINT_BIT, false, false},
    {GL_LINE_SMOOTH, GL_LINE_BIT, false, false},
    {GL_LINE_STIPPLE, GL_LINE_BIT, false, false},
    {GL_POLYGON_SMOOTH, GL_POLYGON_BIT, false, false},
    {GL_POLYGON_STIPPLE, GL_POLYGON_BIT, false, false},
    {GL_POLYGON_OFFSET_LINE, GL_POLYGON_BIT, false, false},
    {GL_POLYGON_OFFSET_POINT, GL_POLYGON_BIT, false, false},
    {GL_AUTO_NORMAL, GL_EVAL_BIT, false, false},
    {GL_MAP1_COLOR_4, GL_EVAL_BIT, false, false},
    {GL_MAP1_INDEX, GL_EVAL_BIT, false, false},
    {GL_MAP1_NORMAL, GL_EVAL_BIT, false, false},
    {GL_MAP1_TEXTURE_COORD_1, GL_EVAL_BIT, false, false},
    {GL_MAP1_TEXTURE_COORD_2, GL_EVAL_BIT, false, false},
    {GL_MAP1_TEXTURE_COORD_3, GL_EVAL_BIT, false, false},
    {GL_MAP1_TEXTURE_COORD_4, GL_EVAL_BIT, false, false},
    {GL_MAP1_VERTEX_3, GL_EVAL_BIT, false, false},
    {GL_MAP1_VERTEX_4, GL_EVAL_BIT, false, false},
    {GL_MAP2_COLOR_4, GL_EVAL_BIT, false, false},
    {GL_MAP2_INDEX, GL_EVAL_BIT, false, false},
    {GL_MAP2_NORMAL, GL_EVAL_BIT, false, false},
    {GL_MAP2_TEXTURE_COORD_1, GL_EVAL_BIT, false, false},
    {GL_MAP2_TEXTURE_COORD_2, GL_EVAL_BIT, false, false},
    {GL_MAP2_TEXTURE_COORD_3, GL_EVAL_BIT, false, false},
    {GL_MAP2_TEXTURE_COORD_4, GL_EVAL_BIT, false, false},
    {GL_MAP2_VERTEX_3, GL_EVAL_BIT, false, false},
    {GL_MAP2_VERTEX_4, GL_EVAL_BIT, false, false},
};
const std::size_t kCapabilityCount = sizeof kCapabilities / sizeof kCapabilities[0];
static_assert(sizeof kCapabilities / sizeof kCapabilities[0] <= 64, "the context keeps the enables in 64 bits");

// A linear search whose result is the index in kCapabilities: GL_DEPTH_TEST gives 0 and
// GL_CULL_FACE gives 1.
int CapabilitySlot(GLenum name) {
  for (std::size_t k = 0; k < kCapabilityCount; ++k) {
    if (kCapabilities[k].name == name) return static_cast<int>(k);
  }
  // Callers must rule out -1 before they cast the slot to an unsigned index. Context::Enable does
  // so before DoEnable runs, and Context::Get turns it into GL_INVALID_ENUM.
  return -1;
}

}  // namespace web_gl
