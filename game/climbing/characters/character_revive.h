#pragma once
// Brings a dead kinematic character back: after the respawn wait asked for by its death it posts the revive
// event, answers that event and the revive-at-a-destination event for its character, and plays a revive sound
// for the player.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/tween/tween.h"
#include "game/climbing/characters/character_base.h"

namespace ostrel {
class AudioConfig;
}

namespace game {

struct Event_Character_ReviveSubscribe;
struct Event_Character_Revive;
struct Event_Character_ReviveDestination;

class CharacterRevive : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterRevive>& fields);

  /// Where the character stood when this component started: where a plain revive event brings it back.
  const glm::vec3& StartPosition() const { return _startPosition; }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StaticBus_Character_ReviveSubscribe(const Event_Character_ReviveSubscribe* e);
  void StaticBus_Character_Revive(const Event_Character_Revive* e);
  void StaticBus_Character_ReviveDestination(const Event_Character_ReviveDestination* e);
  void OnCharacterRevive();

  std::vector<engine::Ref<ostrel::AudioConfig>> _sfxRevives;
  engine::Tween _tweenAwait;
  glm::vec3 _startPosition{0};
  glm::quat _startRotation{1, 0, 0, 0};
  engine::Ref<CharacterBase> _subscribed;
};

}  // namespace game
