#pragma once
// A scroll view: drag (or wheel) moves the content rectangle inside the viewport, on the enabled axes. Elastic
// movement lets the content pull past its edges and spring back; clamped stops it at the edges. After a drag the
// content glides on (inertia) and slows by decelerationRate per second. The viewport clips drawing and rays
// through its RectMask. normalizedPosition runs 0..1 per axis; vertical 1 is the top, horizontal 0 the left.
// The content must be a direct, unscaled child of the viewport. Animations run on real time.

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  static void Describe(Fields<ScrollRect>& fields);

  UiEvent<glm::vec2> onValueChanged;

  RectTransform* Content() const { return content.Get(); }
  void SetContent(RectTransform* value) { content = value; }
  RectTransform& Viewport() const;
  void SetViewport(RectTransform* value) { viewport = value; }
  bool Horizontal() const { return horizontal; }
  bool Vertical() const { return vertical; }
  void SetAxes(bool h, bool v) { horizontal = h, vertical = v; }
  void SetMovement(ScrollMovement value) { movement = value; }
  void SetInertia(bool value) { inertia = value; }
  glm::vec2 Velocity() const { return velocity; }
  void StopMovement() { velocity = glm::vec2(0); }
  bool IsDragging() const { return dragging; }

  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  UiRect ViewBounds() const;
  UiRect ContentBounds() const;  // in viewport space, grown to the view's size around the content's pivot
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  void SetNormalized(int axis, float value);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  float elasticity = 0.1f;  ///< Seconds to spring back.
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< Velocity kept after one second.
  float scrollSensitivity = 40;     ///< Units per wheel notch.

  glm::vec2 velocity{0};
  bool dragging = false;
  glm::vec2 pointerStart{0};
  glm::vec2 contentStart{0};
  glm::vec2 previousPosition{0};
  glm::vec2 lastNotified{-1};
};

template <>
struct EnumNames<ScrollMovement> {
  static constexpr std::pair<ScrollMovement, const char*> values[] = {{ScrollMovement::Unrestricted, "Unrestricted"},
                                                                      {ScrollMovement::Elastic, "Elastic"},
                                                                      {ScrollMovement::Clamped, "Clamped"}};
};

}  // namespace engine
