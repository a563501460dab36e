#pragma once
// Spawns a world-space popup above the player at each payout: "+" and the amount, and the seconds from the
// jump-off to the payout. Each popup pops in, fades its text at the end and is destroyed after
// displayDuration; those alive when the spawner goes are destroyed with it. Every bind first drops the binding
// it holds, so a payout never spawns two popups.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/tween/ease_names.h"

namespace game {

class CharacterMotor;
class ICoinRewardCalculator;
class PlayerMovement;

class WorldRewardUI : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<WorldRewardUI>& fields);
  /// Rebinds to the calculator, motor and movement of `player`; nothing for none.
  void SetReferencesToPlayer(engine::SceneObject* player);
  size_t ActivePopupCount() const { return activePopups.size(); }
  const std::vector<engine::Ref<engine::SceneObject>>& ActivePopups() const { return activePopups; }

  std::string rewardPopupPrefab;   ///< The popup template.
  float displayDuration = 3;       ///< Seconds a popup lives.
  float fadeOutDuration = 0.5f;    ///< Seconds of the text fade at the end.
  glm::vec3 popupOffset{0, 1, 0};  ///< From the player's position, world units.
  float scaleUpDuration = 0.3f;
  engine::Ease scaleEase = engine::Ease::OutBack;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  ICoinRewardCalculator* Calculator() const;
  void TakeFrom(engine::SceneObject* player);
  void Subscribe();
  void Unsubscribe();
  void Spawn(double reward);
  void ClimbJumped();
  void Landed(bool hasJustClimbed);
  void Animate(engine::SceneObject& popup);
  void Remove(engine::Ref<engine::SceneObject> popup);

  engine::Ref<engine::Component> rewardCalculator;  // an ICoinRewardCalculator
  engine::Ref<CharacterMotor> characterMotor;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<engine::Transform> cameraTransform;
  std::vector<engine::Ref<engine::SceneObject>> activePopups;
  float jumpStartTime = 0;
  bool isTracking = false;
  engine::Ref<engine::Component> boundCalculator;
  engine::Ref<CharacterMotor> boundMotor;
  engine::Ref<PlayerMovement> boundMovement;
};

}  // namespace game
