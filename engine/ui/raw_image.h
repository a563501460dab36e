#pragma once
// A texture drawn through a uv rectangle (x, y, width, height in texture fractions). A rectangle beyond 0..1 repeats
// the texture, for patterned backgrounds. The texture is a sprite file by path or a run-time texture (thumbnails).

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class UiTexture;

class RawImage : public Graphic {
 public:
  static void Describe(Fields<RawImage>& fields);

  void SetTexture(std::shared_ptr<UiTexture> value) { texture = std::move(value); }
  const std::shared_ptr<UiTexture>& GetTexture() const { return texture; }
  /// An SVG from content/sprites/ used as the texture when no run-time texture is set.
  void SetTexturePath(std::string_view path) { texturePath = path; }
  glm::vec4 UvRect() const { return uvRect; }
  void SetUvRect(glm::vec4 value) { uvRect = value; }

  void Populate(UiMesh& mesh, const UiPopulateContext& context) override;

 private:
  std::string texturePath;
  std::shared_ptr<UiTexture> texture;
  std::shared_ptr<UiTexture> loaded;  // keeps the path's raster alive
  glm::vec4 uvRect{0, 0, 1, 1};
};

}  // namespace engine
