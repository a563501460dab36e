#pragma once
// The root of every climbing character, player or computer climber: tells the player apart, hands out the
// character's movement, climb, height, auto-climb, input and wing components, and forwards the character's
// contacts to world objects that implement IVanterCharacterCollision. The player's root registers itself in
// GameStatic when it starts and paces interstitial breaks during long climbs.

#include "engine/scene/behaviour.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CharacterController;
}

namespace game {

class CharacterMotor;
class AutoClimbController;
class HeightTracker;
class PlayerMovement;
class NPCInputProvider;
class Wing_Container;
class VanterCharacter;

enum class Vanter_Character_Type : int32_t { Npc = 0, Player = 1 };

/// World objects that react to a climbing character's contacts (stands, trigger detectors).
class IVanterCharacterCollision {
 public:
  virtual ~IVanterCharacterCollision() = default;
  virtual void OnCollisionEnterFunc(VanterCharacter& character) = 0;
  virtual void OnCollisionExitFunc(VanterCharacter& character) = 0;
  virtual void OnTriggerEnterFunc(VanterCharacter& character) = 0;
  virtual void OnTriggerExitFunc(VanterCharacter& character) = 0;
};

class VanterCharacter : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<VanterCharacter>& fields);

  CharacterMotor* Motor();
  engine::CharacterController* Controller();
  AutoClimbController* AutoClimb();
  game::HeightTracker* HeightTracker();
  game::PlayerMovement* PlayerMovement();
  NPCInputProvider* NpcInputProvider();
  Wing_Container* WingContainer();
  bool IsPlayer() const { return _type == Vanter_Character_Type::Player; }

  /// Actively climbing: the climb controller's last vertical input is not zero, or auto-climb runs.
  bool IsClimbing();
  bool IsAutoClimbing();
  /// Height over (13000 x multiple), clamped to 0..1; 0 on any failure.
  float CaculateClimbHeightNormalize(float multiple);

  void OnClimb_Start();
  void OnClimb_End();
  void OnClimb_ForceExit();

  Vanter_Character_Type _type = Vanter_Character_Type::Npc;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;

 private:
  template <class T>
  T* Cached(engine::Ref<T>& cache);
  IVanterCharacterCollision* FindReceiver(engine::Collider& other);

  engine::Ref<CharacterMotor> _motor;
  engine::Ref<engine::CharacterController> _controller;
  engine::Ref<AutoClimbController> _autoClimb;
  engine::Ref<game::HeightTracker> _heightTracker;
  engine::Ref<game::PlayerMovement> _playerMovement;
  engine::Ref<NPCInputProvider> _npcInputProvider;
  engine::Ref<Wing_Container> _wingContainer;
  bool _isClimbing = false;
  float _climbElapsedTime = 0;
  float _lastTimeCallClimbInter = -3.4028235e38f;
};

/// Base of a climbing character's add-on components: finds the root on its own object.
class VanterCharacter_Component : public ostrel::MonoCached {
 public:
  game::VanterCharacter* VanterCharacter();

 private:
  engine::Ref<game::VanterCharacter> _vanterCharacter;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Vanter_Character_Type> {
  static constexpr std::pair<game::Vanter_Character_Type, const char*> values[] = {
      {game::Vanter_Character_Type::Npc, "Npc"}, {game::Vanter_Character_Type::Player, "Player"}};
};
}  // namespace engine
