#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle. The optional fill
// rectangle is stretched from the start to the value (its anchors), the optional handle sits at the value.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  static void Describe(Fields<Slider>& fields);

  UiEvent<float> onValueChanged;

  float Value() const { return value; }
  /// Clamped (and rounded with wholeNumbers); onValueChanged fires when it changes, unless told not to.
  void SetValue(float v, bool notify = true);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool v) { wholeNumbers = v; }
  /// 0..1 from min to max.
  float NormalizedValue() const;
  void SetNormalizedValue(float v, bool notify = true);
  void SetFillRect(RectTransform* rect);
  /// The fill rectangle, or nullptr.
  RectTransform* FillRect() const;
  void SetHandleRect(RectTransform* rect);
  void SetDirection(SliderDirection d) { direction = d; }

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override {}
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::pair<SliderDirection, const char*> values[] = {{SliderDirection::LeftToRight, "LeftToRight"},
                                                                       {SliderDirection::RightToLeft, "RightToLeft"},
                                                                       {SliderDirection::BottomToTop, "BottomToTop"},
                                                                       {SliderDirection::TopToBottom, "TopToBottom"}};
};

}  // namespace engine
