#pragma once
// Base of the interactive widgets: the interactable flag (also gated by canvas groups above), the hover and press
// states, a colour-tint transition on the target graphic and a press scale, both animated on real time so they
// work while the game is paused.

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  static void Describe(Fields<Selectable>& fields);

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  /// Own flag and every canvas group above.
  bool IsInteractable() const;
  /// Held down by a pointer (or its hotkey) while interactable.
  bool IsPressed() const { return pressed && IsInteractable(); }
  bool IsHovered() const { return hovered; }
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  SelectableTransition Transition() const { return transition; }
  void SetTransition(SelectableTransition value) { transition = value; }
  void SetColors(const Color& normal, const Color& highlighted, const Color& pressed, const Color& disabled);
  const Color& NormalColor() const { return normalColor; }
  const Color& HighlightedColor() const { return highlightedColor; }
  const Color& PressedColor() const { return pressedColor; }
  const Color& DisabledColor() const { return disabledColor; }
  /// Scale while pressed (1: none).
  void SetPressScale(float value) { pressScale = value; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  /// Snaps the visuals to the current state (no fade).
  void ApplyStateInstantly();
  void SetPressedState(bool value) { pressed = value; }

 private:
  Color TargetColor() const;
  float TargetScale() const;

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.7f, 0.7f, 0.7f, 0.6f};
  float fadeDuration = 0.1f;  ///< Real seconds.
  float pressScale = 0.94f;
  bool pressed = false;
  bool hovered = false;
  float appliedScale = 1;  // the factor currently multiplied into the local scale
};

template <>
struct EnumNames<SelectableTransition> {
  static constexpr std::pair<SelectableTransition, const char*> values[] = {
      {SelectableTransition::None, "None"}, {SelectableTransition::ColorTint, "ColorTint"}};
};

}  // namespace engine
