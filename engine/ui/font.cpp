/*
 * Opens one face through FreeType and turns its glyphs into distance-field cells of a one-channel
 * atlas as GetGlyph first meets them. GetGlyph looks in the map, then renders the glyph, has Pack
 * find a cell and copies the bitmap there. When no cell is left, ResetAtlas empties map and atlas
 * together and raises the generation. Glyph pointers and atlas coordinates taken before that no
 * longer hold, so callers must watch Generation().
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

// Outlives the face: ~Font closes the face in its body, and members such as this are destroyed
// only afterwards.
struct Font::Library {
  FT_Library ft = nullptr;
  ~Library() {
    if (ft) FT_Done_FreeType(ft);
  }
};

namespace {
constexpr int kPadding = 1;  // empty pixels between atlas cells, so filtering never bleeds into a neighbour
FT_Face Face(void* f) {
  return static_cast<FT_Face>(f);
}
}  // namespace

Font::Font(const std::string& fontPath) : path(fontPath), library(std::make_unique<Library>()) {
  atlas = std::make_unique<UiTexture>(kAtlasSize, kAtlasSize, 1, std::vector<uint8_t>(kAtlasSize * kAtlasSize, 0));
  atlas->debugName = "glyph atlas";
  if (FT_Init_FreeType(&library->ft) != 0) {
    Log::Error("font {}: FreeType does not start", path);
    return;
  }
  // GetGlyph renders coverage first, so its field comes from "bsdf", which works on bitmaps; "sdf"
  // works on outlines.
  FT_UInt spread = kSpread;
  FT_Property_Set(library->ft, "sdf", "spread", &spread);
  FT_Property_Set(library->ft, "bsdf", "spread", &spread);
  FT_Face f = nullptr;
  if (FT_New_Face(library->ft, path.c_str(), 0, &f) != 0) {
    Log::Error("font {}: cannot open the face", path);
    return;
  }
  FT_Set_Pixel_Sizes(f, 0, kBasePixels);
  face = f;
  // FreeType gives these in 64ths of a pixel: 2560 means 40.
  ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  descender = static_cast<float>(f->size->metrics.descender) / 64.0f;
  lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
}

Font::~Font() {
  if (face) FT_Done_Face(Face(face));
}

void Font::ResetAtlas() {
  std::fill(atlas->Pixels().begin(), atlas->Pixels().end(), 0);
  atlas->MarkDirty();
  glyphs.clear();
  shelf = {kPadding, kPadding};
  shelfHeight = 0;
  ++generation;
}

// Fills a shelf left to right, then opens the next one above its tallest cell. A cell 50 wide fits
// at x = 973 (973 + 50 + 1 = 1024) but at 974 wraps to x = 1.
bool Font::Pack(int w, int h, glm::ivec2& at) {
  if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
  if (shelf.x + w + kPadding > kAtlasSize) {
    shelf = {kPadding, shelf.y + shelfHeight + kPadding};
    shelfHeight = 0;
  }
  if (shelf.y + h + kPadding > kAtlasSize) return false;
  at = shelf;
  shelf.x += w + kPadding;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

const Glyph* Font::GetGlyph(char32_t codePoint) {
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second.get();
  if (!face) return nullptr;
  FT_Face f = Face(face);
  FT_UInt index = FT_Get_Char_Index(f, codePoint);
  if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING) != 0) {
    glyphs[codePoint] = nullptr;
    return nullptr;
  }
  auto glyph = std::make_unique<Glyph>();
  glyph->index = index;
  glyph->advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
  // A space has no outline points: it skips the atlas and keeps size zero, but is stored with its
  // advance.
  bool blank = f->glyph->outline.n_points == 0;
  // Coverage first, then the distance field from it: five times faster than the field from the outline.
  if (!blank && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
      FT_Render_Glyph(f->glyph, FT_RENDER_MODE_SDF) == 0 && f->glyph->bitmap.width > 0) {
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    glm::ivec2 at;
    if (!Pack(w, h, at)) {
      // Full: start a new atlas generation; every text lays out again and asks for its glyphs anew.
      ResetAtlas();
      if (!Pack(w, h, at)) return nullptr;
    }
    uint8_t* pixels = atlas->Pixels().data();
    for (int y = 0; y < h; ++y) {
      // Bitmap rows run top-down; atlas rows run bottom-up like every interface texture.
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      // With at.y = 1 and h = 10, bitmap row 0 lands in atlas row 10 and row 9 in row 1.
      std::memcpy(pixels + static_cast<size_t>(at.y + h - 1 - y) * kAtlasSize + at.x, src, static_cast<size_t>(w));
    }
    atlas->MarkRowsDirty(at.y, at.y + h);
    glyph->size = {w, h};
    glyph->offset = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top - h)};
    glyph->uvMin = glm::vec2(at) / static_cast<float>(kAtlasSize);
    glyph->uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kAtlasSize);
  }
  Glyph* out = glyph.get();
  glyphs[codePoint] = std::move(glyph);
  return out;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
  if (!face || !FT_HAS_KERNING(Face(face))) return 0;
  FT_Vector k{};
  FT_Get_Kerning(Face(face), left.index, right.index, FT_KERNING_UNSCALED, &k);
  // Unscaled kerning is in font units: -100 in an em of 1000 gives -100 * 42 / 1000 = -4.2 base
  // pixels, with the fraction kept.
  return static_cast<float>(k.x) * kBasePixels / static_cast<float>(Face(face)->units_per_EM);
}

}  // namespace engine
