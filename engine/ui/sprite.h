#pragma once
// A sprite: an SVG file of content/sprites/ rasterised at a size fitting its use. Its size and nine-slice border
// are in design units (the SVG's view box units, which are canvas units at 1280x720). The border is read from the
// root element's `data-border="left bottom right top"` attribute.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/ui_texture.h"

namespace engine {

struct Sprite {
  std::string path;                    ///< Relative to the content root ("sprites/panel.svg").
  std::shared_ptr<UiTexture> texture;  ///< Rows bottom-up: uv (0,0) is the bottom-left pixel.
  glm::vec2 size{0};                   ///< Design units.
  glm::vec4 border{0};                 ///< Design units: left, bottom, right, top.
  glm::vec2 uvMin{0};
  glm::vec2 uvMax{1};
  /// Every pixel inside the nine-slice border is fully opaque (a panel's body). Known once rasterised.
  bool opaqueCentre = false;
  /// The opaque centre is one colour, the pixels that filtering reads around it included: it may be drawn as a
  /// flat fill of `centreColour` (straight alpha, 0..1), which a software rasteriser fills several times faster.
  bool flatCentre = false;
  glm::vec4 centreColour{1};
  bool HasBorder() const { return border != glm::vec4(0); }
};

/// Loads and caches sprites per path and raster scale. Scales are powers of two, so a sprite drawn at many sizes
/// keeps a few rasters. Rasters share atlas pages, so a screen of sprites draws in few batches; a standalone raster
/// (repeating raw images, very large sprites) gets its own texture. A missing or broken file logs one error and
/// gives nullptr (cached as missing).
class SpriteCache {
 public:
  explicit SpriteCache(std::string contentDir);
  /// The sprite rasterised for `pixelsPerUnit` screen pixels per design unit (rounded up to a power of two).
  std::shared_ptr<Sprite> Get(const std::string& path, float pixelsPerUnit = 1, bool standalone = false);
  static constexpr int kPageSize = 2048;
  size_t PageCount() const { return pages.size(); }
  /// Design size and border without rasterising (layouts and native size).
  const Sprite* Info(const std::string& path);
  void Clear() { rasters.clear(); }
  size_t RasterCount() const { return rasters.size(); }

  /// Raster scale bucket for a wanted pixels-per-unit: a power of two in [1/8, 8].
  static float Bucket(float pixelsPerUnit);

 private:
  struct Header {
    bool ok = false;
    std::string text;
    glm::vec2 size{0};
    glm::vec4 border{0};
  };
  struct Page {
    std::shared_ptr<UiTexture> texture;
    glm::ivec2 shelf{0};
    int shelfHeight = 0;
  };
  const Header& Read(const std::string& path);
  /// Places an RGBA raster in a page (with a border of repeated edge pixels), queued as a patch that the page's next
  /// upload sends, and sets the sprite's uv rectangle.
  bool PlaceInPage(Sprite& sprite, const std::vector<uint8_t>& pixels, int width, int height);
  std::string contentDir;
  std::map<std::string, Header> headers;
  std::map<std::tuple<std::string, float, bool>, std::shared_ptr<Sprite>> rasters;
  std::vector<Page> pages;
  std::map<std::string, Sprite> infos;
};

}  // namespace engine
