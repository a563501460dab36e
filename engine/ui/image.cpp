/*
 * Turns a rectangle, a sprite and a fill setting into the vertices of one picture. Populate picks
 * a raster for the drawn size, fits the aspect if asked, then hands over to the sliced, straight
 * or radial routine, or emits a single quad. A runtime sprite wins over the path wherever a sprite
 * is looked up. OpaqueLocalRect takes its centre from SliceCentre, as the sliced drawing does, so
 * the area it reports matches the one drawn.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::Image, "Engine.Image", engine::Graphic);

void Image::Describe(Fields<Image>& fields) {
  fields.Add("sprite", &Image::spritePath)
      .Add("imageType", &Image::type)
      .Add("fillMethod", &Image::fillMethod)
      .Add("fillOrigin", &Image::fillOrigin)
      .Add("fillAmount", &Image::fillAmount)
      .Add("fillClockwise", &Image::fillClockwise)
      .Add("preserveAspect", &Image::preserveAspect)
      .Add("borderScale", &Image::borderScale);
}

void Image::SetSprite(std::string_view path) {
  spritePath = path;
  // A runtime sprite left in place would keep hiding the new path.
  runtimeSprite.reset();
}
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  runtimeSprite = std::move(sprite);
}
void Image::SetFillAmount(float value) {
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  glm::vec2 size{0};
  if (runtimeSprite) {
    size = runtimeSprite->size;
  } else if (UiSystem* system = UiSystem::Find(); system && !spritePath.empty()) {
    if (const Sprite* info = system->Sprites().Info(spritePath)) size = info->size;
  }
  // With no sprite, or one without a size, the rectangle stays as it was.
  if (size.x > 0 && size.y > 0) Rect().SetSize(size);
}

// The density matters only for a path; a runtime sprite is returned as it is. Null means there is
// nothing to sample, and Populate then draws flat.
std::shared_ptr<Sprite> Image::ResolveSprite(const UiPopulateContext& context, float pixelsPerUnit) const {
  if (runtimeSprite) return runtimeSprite;
  if (spritePath.empty() || !context.system) return nullptr;
  return context.system->Sprites().Get(spritePath, pixelsPerUnit);
}

void Image::Populate(UiMesh& mesh, const UiPopulateContext& context) {
  UiRect rect = Rect().Rect();
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  glm::vec4 c = color.Vec();
  std::shared_ptr<Sprite> sprite;
  if (HasSprite()) {
    // Pick a raster near the drawn size: the border's scale for sliced sprites, the stretch otherwise.
    const Sprite* info =
        runtimeSprite ? runtimeSprite.get() : (context.system ? context.system->Sprites().Info(spritePath) : nullptr);
    // The axis stretched most decides, so neither is short of pixels: a 100 x 50 sprite in a 200 x
    // 200 rectangle gives max(2, 4) = 4, and at 1.5 pixels per unit a raster of density 6 is
    // requested.
    float stretch = 1;
    if (info && type != ImageType::Sliced && info->size.x > 0 && info->size.y > 0)
      stretch = std::max(rect.Width() / info->size.x, rect.Height() / info->size.y);
    if (type == ImageType::Sliced) stretch = borderScale;
    sprite = ResolveSprite(context, context.pixelsPerUnit * stretch);
  }
  UiShade shade = sprite ? TextureShade() : UiShade::Flat;
  glm::vec2 uvMin = sprite ? sprite->uvMin : glm::vec2(0), uvMax = sprite ? sprite->uvMax : glm::vec2(1);
  if (sprite) mesh.texture = sprite->texture.get();

  if (sprite && preserveAspect && type != ImageType::Sliced && sprite->size.y > 0) {
    // A 200 x 100 sprite has aspect 2. In a 300 x 100 rectangle (3 > 2) the width drops to 200,
    // leaving 50 free on either side.
    float aspect = sprite->size.x / sprite->size.y;
    glm::vec2 size = rect.Size();
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    glm::vec2 centre = rect.Center();
    rect = {centre - size * 0.5f, centre + size * 0.5f};
  }
  // A sliced sprite without a border falls through to the plain quad below.
  if (type == ImageType::Sliced && sprite && sprite->HasBorder()) {
    PopulateSliced(mesh, rect, sprite.get(), sprite->border * borderScale);
  } else if (type == ImageType::Filled) {
    if (fillAmount <= 0) return;
    if (fillMethod == FillMethod::Radial360)
      PopulateRadial(mesh, rect, uvMin, uvMax, shade);
    else
      PopulateFilled(mesh, rect, uvMin, uvMax, shade);
  } else {
    mesh.AddQuad(rect.min, rect.max, uvMin, uvMax, c, shade);
  }
}

namespace {
/// The centre of a nine-slice in `rect`. Borders shrink together when the rectangle is smaller than both
/// borders of an axis.
UiRect SliceCentre(const UiRect& rect, glm::vec4 border) {
  // The border holds left, bottom, right, top in x, y, z, w. Left and right of 30 each in a width
  // of 40 scale by 40 / 60 to 20 each, so the centre has no width and the rims do not overlap.
  glm::vec2 size = rect.Size();
  float sx = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1;
  float sy = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1;
  return {{rect.min.x + border.x * sx, rect.min.y + border.y * sy},
          {rect.max.x - border.z * sx, rect.max.y - border.w * sy}};
}
}  // namespace

bool Image::OpaqueLocalRect(const UiPopulateContext& context, UiRect& out) const {
  // The tint is multiplied onto the colour, so either alpha below 1 lets the background show
  // through.
  if (color.a < 1 || tint.a < 1) return false;
  UiRect rect = Rect().Rect();
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  if (!HasSprite()) {
    out = rect;
    // A fill may cover just part of the rectangle, so it claims nothing. `out` is meaningful only
    // when true is returned.
    return type != ImageType::Filled;
  }
  if (type != ImageType::Sliced) return false;
  // The same density as Populate uses for sliced sprites, so both ask for the same raster.
  std::shared_ptr<Sprite> sprite = ResolveSprite(context, context.pixelsPerUnit * borderScale);
  if (!sprite || !sprite->opaqueCentre) return false;
  out = SliceCentre(rect, sprite->border * borderScale);
  return out.Width() > 0 && out.Height() > 0;
}

void Image::PopulateSliced(UiMesh& mesh, const UiRect& rect, const Sprite* sprite, glm::vec4 border) {
  UiRect centre = SliceCentre(rect, border);
  float xs[4] = {rect.min.x, centre.min.x, centre.max.x, rect.max.x};
  float ys[4] = {rect.min.y, centre.min.y, centre.max.y, rect.max.y};
  glm::vec2 uvSize = sprite->uvMax - sprite->uvMin;
  // Taken from the unscaled border: 20 of a sprite 100 wide is u = 0.2 whatever borderScale is. A
  // thinner rim therefore still shows the whole rim of the sprite.
  glm::vec4 b = sprite->border / glm::vec4(sprite->size, sprite->size);  // fractions of the sprite
  float us[4] = {0, b.x, 1 - b.z, 1};
  float vs[4] = {0, b.y, 1 - b.w, 1};
  UiShade shade = TextureShade();
  // A centre of one colour is filled flat, after the rim: the batcher gives a large one to the flat program.
  const bool flatCentre = sprite->flatCentre && shade == UiShade::Texture;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Cells without area occur when a side has no border or the borders have used up the
      // rectangle.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0 || (flatCentre && x == 1 && y == 1)) continue;
      glm::vec2 uvA = sprite->uvMin + glm::vec2(us[x], vs[y]) * uvSize;
      glm::vec2 uvB = sprite->uvMin + glm::vec2(us[x + 1], vs[y + 1]) * uvSize;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, uvA, uvB, color.Vec(), shade);
    }
  if (flatCentre && centre.Width() > 0 && centre.Height() > 0)
    mesh.AddQuad(centre.min, centre.max, sprite->uvMin, sprite->uvMax, color.Vec() * sprite->centreColour,
                 UiShade::Flat);
}

// Cuts position and texture coordinates by the same share, so the picture is cropped, not
// squeezed. For x from 0 to 200 and an amount of 0.25, origin 0 gives 0..50 with the first quarter
// of u, origin 1 gives 150..200 with the last.
void Image::PopulateFilled(UiMesh& mesh, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, UiShade shade) {
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  glm::vec2 a = rect.min, b = rect.max, ua = uvMin, ub = uvMax;
  if (fillOrigin == 0) {
    b[axis] = a[axis] + (rect.max[axis] - rect.min[axis]) * fillAmount;
    ub[axis] = ua[axis] + (uvMax[axis] - uvMin[axis]) * fillAmount;
  } else {
    a[axis] = b[axis] - (rect.max[axis] - rect.min[axis]) * fillAmount;
    ua[axis] = ub[axis] - (uvMax[axis] - uvMin[axis]) * fillAmount;
  }
  mesh.AddQuad(a, b, ua, ub, color.Vec(), shade);
}

void Image::PopulateRadial(UiMesh& mesh, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, UiShade shade) {
  // A fan from the centre in the unit square [-1, 1]^2, mapped onto the rectangle; corners are added as the
  // sweep passes them, so the edge stays straight.
  constexpr float kPi = std::numbers::pi_v<float>;
  static constexpr float kOriginAngle[4] = {-0.5f * kPi, 0, 0.5f * kPi, kPi};  // bottom, right, top, left
  float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  float sweep = fillAmount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  // Dividing by the larger component pushes the direction out to the square's edge: 30 degrees,
  // (0.87, 0.5), becomes (1, 0.58).
  auto onSquare = [](float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return d * t;
  };
  auto place = [&](glm::vec2 unit) {
    glm::vec2 f = unit * 0.5f + 0.5f;
    return mesh.AddVertex(rect.min + f * rect.Size(), uvMin + f * (uvMax - uvMin), color.Vec(), shade);
  };
  uint32_t centre = place(glm::vec2(0));
  uint32_t previous = place(onSquare(start));
  // Corners sit at odd multiples of 45 degrees.
  float step = kPi / 2;
  float direction = sweep < 0 ? -1.0f : 1.0f;
  // Finds the first corner past the start. From the bottom, -90 degrees, k = floor(-135 / 90) =
  // -2, so the corner is 45 - 90 = -45 counterclockwise, or 45 - 180 = -135 clockwise.
  float k = std::floor((start - kPi / 4) / step);
  float corner = kPi / 4 + (direction > 0 ? k + 1 : k) * step;
  if (direction < 0 && corner >= start - 1e-6f) corner -= step;
  float end = start + sweep;
  // A clockwise quarter from the top runs from 90 to 0 degrees and passes only the corner at 45,
  // giving two triangles; a full turn passes four corners and gives five.
  while ((direction > 0 && corner < end) || (direction < 0 && corner > end)) {
    uint32_t next = place(onSquare(corner));
    mesh.AddTriangle(centre, previous, next);
    previous = next;
    corner += direction * step;
  }
  uint32_t last = place(onSquare(end));
  mesh.AddTriangle(centre, previous, last);
}

}  // namespace engine
