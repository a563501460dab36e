#pragma once
// The trigger volume around a ladder. A climbing character entering it below the top marker learns that it
// is in a ladder zone and which way the ladder faces, and a computer climber that wants to climb starts its
// climb; one leaving it above the top is carried over the top onto the marker, and a computer climber is then
// walked 5 units onward onto the walkable floor. A top-out ends when its character is destroyed.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"

namespace game {

class LadderZone : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<LadderZone>& fields);

  engine::Ref<engine::Transform> ladderTopMarker;
  float lengthBias = 2;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static constexpr float kTopMargin = 0.3f;
  static constexpr float kTopOutDuration = 0.3f;
  static constexpr float kWalkOnDistance = 5;
  static constexpr float kWalkOnDuration = 1;
  static constexpr float kWalkOnSampleDistance = 10;

  bool IsAtTopOfLadder(const engine::Transform& character) const;
  bool warnedNoMarker = false;  ///< A zone without its top marker is reported once, at the first entry.
  glm::vec3 FacingDirection(const glm::vec3& characterPosition) const;
  static engine::Task<> PlayerTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top);
  static engine::Task<> NPCTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top);
  /// Lifts the character onto `top` over the top-out time; false when it is gone before the end.
  static engine::Task<bool> Lift(engine::Ref<engine::SceneObject> character, glm::vec3 top);
};

}  // namespace game
