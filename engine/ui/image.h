#pragma once
// A picture: flat colour when it has no sprite, else an SVG sprite drawn simple (optionally keeping its aspect),
// nine-sliced (corners keep their design size, edges and centre stretch), or filled (horizontal, vertical or
// radial, by fillAmount in 0..1; a flat colour fills too, for bars). The grey material comes from Graphic.

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  static void Describe(Fields<Image>& fields);

  /// Sprite by content path ("sprites/panel.svg"); empty for a flat colour.
  const std::string& SpritePath() const { return spritePath; }
  void SetSprite(std::string_view path);
  /// A sprite made at run time (a thumbnail); overrides the path until set to nullptr.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  bool HasSprite() const { return runtimeSprite || !spritePath.empty(); }

  ImageType GetImageType() const { return type; }
  void SetImageType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value) { fillOrigin = value; }
  float FillAmount() const { return fillAmount; }
  /// Clamped to 0..1.
  void SetFillAmount(float value);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }
  /// Scales a sliced sprite's border (a smaller panel with thinner rims).
  float BorderScale() const { return borderScale; }
  void SetBorderScale(float value) { borderScale = value; }
  /// Sets the rectangle to the sprite's design size.
  void SetNativeSize();

  void Populate(UiMesh& mesh, const UiPopulateContext& context) override;
  /// A flat colour's whole rectangle, or the centre of a sliced sprite whose centre is opaque; the colour and
  /// tint at full alpha.
  bool OpaqueLocalRect(const UiPopulateContext& context, UiRect& out) const override;

 private:
  std::shared_ptr<Sprite> ResolveSprite(const UiPopulateContext& context, float pixelsPerUnit) const;
  void PopulateSliced(UiMesh& mesh, const UiRect& rect, const Sprite* sprite, glm::vec4 border);
  void PopulateFilled(UiMesh& mesh, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, UiShade shade);
  void PopulateRadial(UiMesh& mesh, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, UiShade shade);

  std::string spritePath;
  std::shared_ptr<Sprite> runtimeSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float borderScale = 1;
};

template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, const char*> values[] = {
      {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {
      {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

}  // namespace engine
