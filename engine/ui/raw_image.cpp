/*
 * Draws a texture, or a plain coloured quad when there is none, through a uv rectangle. Populate
 * takes the run-time texture first and looks up the sprite at the path only without one.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::RawImage, "Engine.RawImage", engine::Graphic);

void RawImage::Describe(Fields<RawImage>& fields) {
  fields.Add("texture", &RawImage::texturePath).Add("uvRect", &RawImage::uvRect);
}

void RawImage::Populate(UiMesh& mesh, const UiPopulateContext& context) {
  UiRect rect = Rect().Rect();
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  UiTexture* drawn = texture.get();
  if (!drawn && !texturePath.empty() && context.system) {
    if (auto sprite = context.system->Sprites().Get(texturePath, 1, true)) loaded = sprite->texture;
    drawn = loaded.get();
  }
  glm::vec2 uvA(uvRect.x, uvRect.y), uvB(uvRect.x + uvRect.z, uvRect.y + uvRect.w);
  if (!drawn) {
    mesh.AddQuad(rect.min, rect.max, uvA, uvB, color.Vec(), UiShade::Flat);
    return;
  }
  // A uvRect of (0, 0, 4, 4) gives uvB (4, 4), which needs repeat mode to tile four times per
  // axis.
  bool outside = uvA.x < 0 || uvA.y < 0 || uvB.x > 1 || uvB.y > 1;
  if (outside && !drawn->Repeat()) drawn->SetRepeat(true);
  mesh.texture = drawn;
  mesh.AddQuad(rect.min, rect.max, uvA, uvB, color.Vec(), TextureShade());
}

}  // namespace engine
