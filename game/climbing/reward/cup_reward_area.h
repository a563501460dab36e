#pragma once
// A floating, spinning cup at the top of a tower. Touched by the player it pays cupRewardAmount cups once,
// with the flight to the counter, and shrinks away until its goal area resets it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace game {

class CupRewardArea : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CupRewardArea>& fields);
  bool IsCollected() const { return isCollected; }
  int RewardAmount() const { return cupRewardAmount; }
  /// Puts the cup back where, how large and how turned it was at the start, floating and spinning again.
  void Reset();

  engine::Ref<engine::SceneObject> cup;
  float hoverDistance = 0.25f;     ///< World units above the starting local height.
  float hoverDuration = 1.5f;      ///< Seconds per stroke.
  float disappearDuration = 0.3f;  ///< Seconds of the shrink.
  float rotationSpeed = 90;        ///< Degrees per second.
  int cupRewardAmount = 50;

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void StartAnimations();
  void StopAnimations();

  bool isCollected = false;
  bool started = false;
  engine::Tween hoverTween, rotateTween, shrinkTween;
  glm::vec3 originalPosition{0};
  glm::vec3 originalScale{1};
  glm::quat originalRotation{1, 0, 0, 0};
};

}  // namespace game
