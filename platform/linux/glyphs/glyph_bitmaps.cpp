#include "platform_linux_glyphs/glyph_bitmaps.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;

// Windows weights run 1..1000 like OpenType's; 0 (FW_DONTCARE) means normal.
int FontconfigWeight(int weight) {
  int openType = weight <= 0 ? 400 : std::min(weight, 1000);
  return FcWeightFromOpenType(openType);
}

// Copies a FreeType bitmap (rows top to bottom) into glBitmap's layout (rows
// bottom to top, byte-aligned, most significant bit leftmost).
GlyphBitmap FromSlot(const FT_GlyphSlot slot) {
  GlyphBitmap g;
  g.xmove = static_cast<float>(std::lround(slot->advance.x / 64.0));
  const FT_Bitmap& bm = slot->bitmap;
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  if (bm.width == 0 || bm.rows == 0 || bm.buffer == nullptr ||
      (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY)) {
    return g;
  }
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.xorig = static_cast<float>(-slot->bitmap_left);
  g.yorig = static_cast<float>(g.rows - slot->bitmap_top);
  const int rowBytes = (g.width + 7) / 8;
  g.bits.assign(static_cast<size_t>(rowBytes) * g.rows, 0);
  // Adding the pitch always moves one row down; a negative pitch means the
  // buffer starts with the bottom row.
  const unsigned char* top =
      bm.pitch >= 0 ? bm.buffer : bm.buffer - static_cast<long>(bm.pitch) * (g.rows - 1);
  for (int r = 0; r < g.rows; ++r) {
    const unsigned char* src = top + static_cast<long>(bm.pitch) * r;
    std::uint8_t* dst = &g.bits[static_cast<size_t>(g.rows - 1 - r) * rowBytes];
    if (mono) {
      std::memcpy(dst, src, rowBytes);
    } else {
      for (int x = 0; x < g.width; ++x) {
        if (src[x] >= 128) dst[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return g;
}

}  // namespace

bool ResolveFontFile(const std::string& face, int weight, bool italic, FontFile* file) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);

  bool found = false;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    *file = FontFile{};
    file->path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file->index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) file->embolden = embolden;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0.0) {
      file->shear = true;
      file->xy = matrix->xy;
    }
    found = true;
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

bool RenderFontGlyphs(const FontFile& file, int height, std::uint32_t first, std::uint32_t count,
                      GlyphSet* out) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
    FT_Done_FreeType(library);
    return false;
  }

  // A cell height asks for ascender - descender == height: that is the "real
  // dimension" request. (The "cell" request type also fits the widest
  // advance into a requested width, which is not what a font height means.)
  const long cell = height == 0 ? kDefaultCellHeight : height;
  FT_Error error = 0;
  if (cell > 0) {
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, static_cast<FT_Long>(cell * 64), 0, 0};
    error = FT_Request_Size(face, &request);
  } else {
    error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(-cell));
  }
  if (error != 0) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return false;
  }
  if (file.shear) {
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(file.xy * 0x10000)), 0, 0x10000};
    FT_Set_Transform(face, &shear, nullptr);
  }

  GlyphSet set;
  set.ascender = static_cast<int>(face->size->metrics.ascender / 64);
  set.descender = static_cast<int>(-face->size->metrics.descender / 64);
  set.emPixels = face->size->metrics.y_ppem;
  set.glyphs.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    GlyphBitmap glyph;
    // Hinted for monochrome output, then made bold where the mapper asks for
    // it, then rendered 1-bit.
    if (FT_Load_Char(face, first + i, FT_LOAD_TARGET_MONO) == 0) {
      FT_GlyphSlot slot = face->glyph;
      if (file.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
      if (slot->format == FT_GLYPH_FORMAT_BITMAP || FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
        glyph = FromSlot(slot);
      }
    }
    set.glyphs.push_back(std::move(glyph));
  }
  *out = std::move(set);

  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace platform
