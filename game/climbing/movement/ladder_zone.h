#pragma once
// The trigger volume around a ladder. A climbing character entering it below the top marker learns that it
// is in a ladder zone and which way the ladder faces; one leaving it above the top is carried over the top
// onto the marker.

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

  bool IsAtTopOfLadder(const engine::Transform& character) const;
  glm::vec3 FacingDirection(const glm::vec3& characterPosition) const;
  static engine::Task<> PlayerTopOut(engine::Ref<engine::SceneObject> character, glm::vec3 top);
};

}  // namespace game
