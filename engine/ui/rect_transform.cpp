/*
 * Turns anchors, pivot, size delta and anchored position into the local position of the underlying
 * Transform, and maps between the rectangle and the screen. The size is not stored: Rect works it
 * out through the chain of parents on each call. Sync joins the two forms of the position, first
 * taking over an outside write of the local position, then writing the derived one. The setters
 * therefore sync before they change a field and again after it. Screen queries need an enabled
 * Canvas above and sync the ancestors before they read a matrix.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/content/field_codec.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::RectTransform, "Engine.RectTransform", engine::Transform);

void RectTransform::Describe(Fields<RectTransform>& fields) {
  fields.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("anchoredPosition", &RectTransform::anchoredPosition)
      .Add("sizeDelta", &RectTransform::sizeDelta)
      .Add("pivot", &RectTransform::pivot);
}

RectTransform* RectTransform::ParentRectTransform() const {
  SceneObject* parent = Owner().Parent();
  return parent ? parent->GetTransform().AsRect() : nullptr;
}

UiRect RectTransform::ParentRect() const {
  RectTransform* parent = ParentRectTransform();
  return parent ? parent->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const {
  glm::vec2 parentSize = ParentRect().Size();
  // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 1 * 400 - 20 = 380, and pivot 0.5
  // then places the rectangle from -190 to 190.
  glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  glm::vec2 min = -pivot * size;
  return {min, min + size};
}

namespace {
// Where the pivot sits in the parent's space when the anchored position is zero.
glm::vec2 AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) {
  // For a parent from -200 to 200, anchors 0 and 1 and pivot 0.25, the reference is -200 + 400 *
  // 0.25 = -100.
  glm::vec2 boxMin = parent.min + anchorMin * parent.Size();
  glm::vec2 boxMax = parent.min + anchorMax * parent.Size();
  return boxMin + (boxMax - boxMin) * pivot;
}
}  // namespace

// Const because plain reads call it, yet it may rewrite anchoredPosition. On the first call there
// is no earlier write to compare with, so the anchored position wins over the local position found
// there.
void RectTransform::Sync() const {
  auto* self = const_cast<RectTransform*>(this);
  glm::vec3 local = LocalPosition();
  glm::vec2 reference = AnchorReference(ParentRect(), anchorMin, anchorMax, pivot);
  // A local position this transform did not write (a tween, SetPosition, a reparent keeping the world place) is
  // adopted: the anchored position becomes whatever puts the rectangle there under the current parent.
  if (synced && glm::vec2(local) != syncedLocal) self->anchoredPosition = glm::vec2(local) - reference;
  glm::vec2 target = reference + anchoredPosition;
  syncedLocal = target;
  synced = true;
  if (glm::vec2(local) != target) self->SetLocalPosition({target, local.z});
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition;
}
glm::vec3 RectTransform::AnchoredPosition3D() const {
  return {AnchoredPosition(), LocalPosition().z};
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  SetAnchors(value, anchorMax);
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
  SetAnchors(anchorMin, value);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // An outside move has to be taken over while the old anchors still define the reference;
  // measured against the new ones, the same local position would give a different anchored
  // position.
  Sync();
  anchorMin = min;
  anchorMax = max;
  Sync();
}
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  Sync();
  anchoredPosition = value;
  Sync();
}
void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
  SetAnchoredPosition(glm::vec2(value));
  // Read after the call above, so the x and y written back are the synced ones and only z changes.
  glm::vec3 local = LocalPosition();
  if (local.z != value.z) SetLocalPosition({local.x, local.y, value.z});
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
  Sync();
  sizeDelta = value;
  Sync();
  MarkDirty();  // children's positions depend on this size
}
void RectTransform::SetPivot(glm::vec2 value) {
  Sync();
  pivot = value;
  Sync();
  // With equal anchors the local position does not depend on the pivot, so Sync may write nothing,
  // yet the rectangle has shifted around its origin and the children's places with it.
  MarkDirty();
}

glm::vec2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - sizeDelta * pivot;
}
glm::vec2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + sizeDelta * (glm::vec2(1) - pivot);
}
void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Moves one corner and holds the other: the size shrinks by offset and the pivot point moves by
  // its share. From offsets 0 and 0 with pivot 0.5, a value of 10 gives sizeDelta -10 and position
  // 5, so OffsetMin is 5 + 5 = 10 and OffsetMax 5 - 5 = 0.
  glm::vec2 offset = value - OffsetMin();
  glm::vec2 delta = sizeDelta - offset;
  glm::vec2 position = AnchoredPosition() + offset * (glm::vec2(1) - pivot);
  // The field can be set directly because AnchoredPosition has just synced; the Sync inside
  // SetSizeDelta carries it to the local position.
  anchoredPosition = position;
  SetSizeDelta(delta);
}
void RectTransform::SetOffsetMax(glm::vec2 value) {
  glm::vec2 offset = value - OffsetMax();
  glm::vec2 delta = sizeDelta + offset;
  glm::vec2 position = AnchoredPosition() + offset * pivot;
  anchoredPosition = position;
  SetSizeDelta(delta);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  glm::vec2 parentSize = ParentRect().Size();
  glm::vec2 delta = sizeDelta;
  // Solves the formula in Rect for sizeDelta: a size of 300 over a full 400 span needs 300 - 400 =
  // -100.
  delta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
  SetSizeDelta(delta);
}
void RectTransform::SetSize(glm::vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

namespace {
// Syncs every interface ancestor first, so the world matrix is built from current positions.
void SyncChain(const RectTransform& rect) {
  if (RectTransform* parent = rect.ParentRectTransform()) SyncChain(*parent);
  rect.Sync();
}
}  // namespace

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  SyncChain(*this);
  UiRect r = Rect();
  const glm::mat4& m = LocalToWorld();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

Canvas* RectTransform::FindCanvas() const {
  for (SceneObject* o = &Owner(); o; o = o->Parent())
    if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsEnabled()) return canvas;
  return nullptr;
}

namespace {
// When this gives null, the callers below take world x and y as screen pixels.
UiSystem* System() {
  return Runtime::Exists() ? Engine().FindModule<UiSystem>() : nullptr;
}
}  // namespace

UiRect RectTransform::ScreenRect() const {
  Canvas* canvas = FindCanvas();
  UiSystem* system = System();
  if (!canvas) return {};
  auto corners = WorldCorners();
  // Starts inverted so that the first corner replaces both limits.
  UiRect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec3& c : corners) {
    glm::vec2 p = system ? system->WorldToScreen(*canvas, c) : glm::vec2(c);
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
  Canvas* canvas = FindCanvas();
  if (!canvas) return false;
  SyncChain(*this);
  glm::vec3 world;
  UiSystem* system = System();
  if (system) {
    if (!system->ScreenToCanvasWorld(*canvas, screen, *this, world)) return false;
  } else {
    world = {screen, 0};
  }
  const glm::mat4& m = LocalToWorld();
  // A zero scale on an axis makes the determinant zero, and there is no inverse to map the point
  // with.
  if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f) return false;
  glm::vec4 p = glm::inverse(m) * glm::vec4(world, 1);
  local = glm::vec2(p);
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  return Rect().Contains(local);
}

}  // namespace engine
