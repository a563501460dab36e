#pragma once
// The kinematic stack's front to the engine animator of the character's current skin: named operations that set
// parameters by hash, play states and fire triggers, a late-frame smoothing of the forward speed, the crouch blend
// tween, and an optional override controller forced onto every skin. The animator is found again whenever the
// skin changes. HashDictionary holds the hashes; CharacterAnimationEvent relays clip events.

#include <cstdint>
#include <string>

#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "game/climbing/characters/character_base.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game {

namespace Game {
class CharacterSkin;
}

struct HashDictionary {
  static const int32_t IsJumping;
  static const int32_t IsFalling;
  static const int32_t IsClimbing;
  static const int32_t Grounded;
  static const int32_t IsGrounded;
  static const int32_t IsDead;
  static const int32_t IsFlyJetpack;
  static const int32_t VelocityZ;
  static const int32_t ClimbY;
  static const int32_t CrouchingBlend;
  static const int32_t MoveMotionSpeed;
  static const int32_t LeaningBlend;
  static const int32_t JumpingBlend;
  static const int32_t Blend;
  static const int32_t TriggerJumping;
  static const int32_t TriggerWin;
  static const int32_t TriggerClimbUp;
};

/// Relays animation-clip events (clips call OnEvent by name) to listeners.
class CharacterAnimationEvent : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CharacterAnimationEvent>& fields);
  void OnEvent(const std::string& evName) { AnimationEvent.Raise(evName); }
  engine::Event<const std::string&> AnimationEvent;
};

class CharacterAnimator : public CharacterComponent {
 public:
  static void Describe(engine::Fields<CharacterAnimator>& fields);

  /// The current skin's animator, found again once the kept one is gone; none without a skin.
  engine::Animator* Animator();
  CharacterAnimationEvent* Event();

  void SetJumping(bool isJumping);
  void SetFalling(bool isFalling);
  void SetClimbing(bool isClimbing);
  void SetGrounded(bool isGrounded);
  void SetClimbY(float y);
  void SetMoveMotionSpeed(float speed);
  void SetVelocityZ(float z);
  float GetVelocityZ();
  void SetCrouching(bool isCrouching);
  void SetUpperBodyWeight(float weight);
  void PlayGrounded();
  void PlayWin();
  void PlayRevive();
  /// The "ClimbUp" clip's length (0 when the controller has none), after firing TriggerClimbUp; -1 without an
  /// animator.
  float PlayClimbUp();
  void SetAnimator(engine::Ref<engine::AnimatorController> controller);
  void SetFlyJetpack(bool isFly) {}

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void OnSkinLoaded(Game::CharacterSkin* skin);

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::AnimatorController> _overrideController;
  engine::Ref<CharacterAnimationEvent> _event;
  engine::Tween _tweenSneakOut;
  bool _isVelocityZUpdated = false;
  float _velocityZ = 0;
  float _velocityZTarget = 0;
};

}  // namespace game
