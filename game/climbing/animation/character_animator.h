#pragma once
// What the climbing characters' movement tells their animation: six parameters, triggers and a few reads of
// the playing state. CharacterAnimationController answers it over the engine's animator.

#include <string_view>

namespace game {

class ICharacterAnimator {
 public:
  virtual ~ICharacterAnimator() = default;
  /// Ground speed, 0..1 in practice.
  virtual void SetSpeed(float speed) = 0;
  virtual void SetIsJumping(bool isJumping) = 0;
  /// World units a second, up is positive.
  virtual void SetVerticalVelocity(float velocity) = 0;
  virtual void SetIsClimbing(bool isClimbing) = 0;
  /// Playback rate of the climb.
  virtual void SetClimbSpeed(float climbSpeed) = 0;
  /// A falling character is about to land.
  virtual void SetNearGround(bool nearGround) = 0;
  virtual void TriggerAnimation(std::string_view triggerName) = 0;
  /// Whether the layer's current state has that name.
  virtual bool IsAnimationPlaying(std::string_view animationName, int layerIndex) = 0;
  /// Seconds of the layer's current state.
  virtual float GetCurrentAnimationLength(int layerIndex) = 0;
};

}  // namespace game
