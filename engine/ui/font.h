#pragma once
// A font face with a signed-distance-field glyph atlas, so one raster of each glyph draws sharp at every size.
// Glyphs are rendered on first use at kBasePixels with a distance spread of kSpread pixels. When the atlas is
// full it is cleared and Generation() changes, telling texts to lay themselves out again. Characters the face
// lacks (emoji) have no glyph and are skipped by the layout.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/ui_texture.h"

namespace engine {

struct Glyph {
  glm::vec2 uvMin{0};
  glm::vec2 uvMax{0};
  glm::vec2 offset{0};  ///< Quad's lower-left corner from the pen on the baseline, in base pixels (spread included).
  glm::vec2 size{0};    ///< Quad size in base pixels (spread included); zero for blanks.
  float advance = 0;    ///< Base pixels.
  uint32_t index = 0;   ///< The face's glyph index (kerning).
};

class Font {
 public:
  static constexpr int kBasePixels = 42;
  static constexpr int kSpread = 8;
  static constexpr int kAtlasSize = 1024;

  /// Opens the face; on failure logs one error, and the font lays out nothing.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsLoaded() const { return face != nullptr; }
  const std::string& Path() const { return path; }
  /// The glyph for a code point, or nullptr when the face has none.
  const Glyph* GetGlyph(char32_t codePoint);
  /// Horizontal kerning between two glyphs in base pixels.
  float Kerning(const Glyph& left, const Glyph& right) const;
  float Ascender() const { return ascender; }    ///< Base pixels above the baseline.
  float Descender() const { return descender; }  ///< Base pixels, negative below the baseline.
  float LineHeight() const { return lineHeight; }
  UiTexture& Atlas() { return *atlas; }
  uint64_t Generation() const { return generation; }

 private:
  bool Pack(int w, int h, glm::ivec2& at);
  void ResetAtlas();

  std::string path;
  struct Library;
  std::unique_ptr<Library> library;
  void* face = nullptr;  // FT_Face
  float ascender = 0, descender = 0, lineHeight = 0;
  std::unique_ptr<UiTexture> atlas;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs;  // nullptr: the face has no such glyph
  glm::ivec2 shelf{1, 1};
  int shelfHeight = 0;
  uint64_t generation = 1;
};

}  // namespace engine
