#pragma once
// The toast: every short message to the player goes through UINotificationText::Push. One reused object on top
// of the popup root shows it: the panel scales and fades in while rising a little, holds, and fades out, then
// the object deactivates. A new message replaces the one on screen at once (no queue). Game time: a paused game
// holds the toast where it is.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace ostrel {

class UINotificationText : public MonoCached {
 public:
  static void Describe(engine::Fields<UINotificationText>& fields);

  /// Shows `message`, making the toast from CFactory's template when there is none alive.
  static void Push(std::string_view message);
  /// The live toast, or none (tests and the driver).
  static UINotificationText* Current();

  void Show(std::string_view message);
  engine::Sequence sequence() const { return _sequence; }
  engine::Text* text() const;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Text> _txtMain;
  float _fadeInDuration = 0.35f;  ///< Seconds.
  float _scaleDuration = 0.25f;
  engine::Ease _scaleEase = engine::Ease::Linear;
  glm::vec2 _anchorY{0.7f, 0.75f};  ///< Start and end height of the panel, fractions of the toast's height.
  float _moveDuration = 0.4f;
  engine::Ease _moveEase = engine::Ease::Linear;
  float _fadeOutDelay = 0.5f;
  float _fadeOutDuration = 0.9f;
  engine::Sequence _sequence;
  engine::Ref<engine::Transform> _target;  // the first child's rectangle: the moving panel
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _parentRect;
};

}  // namespace ostrel
