#pragma once
// Base of the interactive widgets: the interactable flag (also gated by canvas groups above), the hover and press
// states, and the transition on the target graphic: a colour tint (cross-faded on real time, so it works while the
// game is paused) or a sprite swap (the target image shows the state's sprite; an empty one keeps the normal
// sprite). The press scale also plays on real time.

#include <string>

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint, SpriteSwap };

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
  /// Sprite paths for the sprite-swap transition; empty keeps the normal sprite for that state.
  void SetStateSprites(std::string highlighted, std::string pressedSprite, std::string disabled);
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
  void ApplySprite();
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
  std::string highlightedSprite, pressedSprite, disabledSprite;
  std::string normalSprite;  // the target image's own sprite, kept while another state's sprite shows
  bool normalSpriteKnown = false;
  bool pressed = false;
  bool hovered = false;
  float appliedScale = 1;  // the factor currently multiplied into the local scale
  glm::vec4 fadeFrom{1};
  glm::vec4 fadeTo{1};
  float fadeProgress = 1;
};

template <>
struct EnumNames<SelectableTransition> {
  static constexpr std::pair<SelectableTransition, const char*> values[] = {
      {SelectableTransition::None, "None"},
      {SelectableTransition::ColorTint, "ColorTint"},
      {SelectableTransition::SpriteSwap, "SpriteSwap"}};
};

}  // namespace engine
