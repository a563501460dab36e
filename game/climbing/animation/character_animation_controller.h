#pragma once
// The character's animation parameters over the engine animator on the same object. Names are hashed once;
// with caching on, a write equal to the last one is skipped, so the per-frame pass of every character on screen
// costs almost nothing. Without an animator, or one with no controller asset, it is a silent sink.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/climbing/animation/character_animator.h"

namespace engine {
class Animator;
}

namespace game {

/// The six parameters as read back from the animator.
struct CharacterAnimationParameters {
  float speed = 0;
  float verticalVelocity = 0;
  bool isJumping = false;
  bool isClimbing = false;
  float climbSpeed = 0;
  bool nearGround = false;
};

class CharacterAnimationController : public engine::Component, public ICharacterAnimator {
 public:
  static constexpr std::string_view PARAM_SPEED = "Speed";
  static constexpr std::string_view PARAM_VERTICAL_VELOCITY = "VelocityZ";
  static constexpr std::string_view PARAM_IS_JUMPING = "IsJumping";
  static constexpr std::string_view PARAM_IS_CLIMBING = "IsClimbing";
  static constexpr std::string_view PARAM_CLIMB_SPEED = "ClimbSpeed";
  static constexpr std::string_view PARAM_NEAR_GROUND = "NearGround";

  static void Describe(engine::Fields<CharacterAnimationController>& fields);

  /// An animator with a controller asset is present.
  bool IsInitialized() const;

  void SetSpeed(float speed) override;
  void SetIsJumping(bool isJumping) override;
  void SetVerticalVelocity(float velocity) override;
  void SetIsClimbing(bool isClimbing) override;
  void SetClimbSpeed(float climbSpeed) override;
  void SetNearGround(bool nearGround) override;
  void TriggerAnimation(std::string_view triggerName) override;
  bool IsAnimationPlaying(std::string_view animationName, int layerIndex) override;
  float GetCurrentAnimationLength(int layerIndex) override;
  float GetCurrentAnimationTime(int layerIndex);
  bool IsInTransition(int layerIndex);

  /// Writes all values whatever the cache holds; the caching flag is left as it was.
  void ForceUpdateParameters(float speed, float verticalVelocity, bool isJumping, bool isClimbing, float climbSpeed);
  void ForceUpdateParametersWithNearGround(float speed, float verticalVelocity, bool isJumping, bool isClimbing,
                                           float climbSpeed, bool nearGround);
  /// Read back from the animator; zeros when not initialised. The first form leaves nearGround false.
  CharacterAnimationParameters GetCurrentParameters();
  CharacterAnimationParameters GetCurrentParametersWithNearGround();
  void ResetCachedValues();
  void ManualResetCachedValues() { ResetCachedValues(); }
  void LogCurrentParameters();
  std::string GetAnimatorStateInfo(int layerIndex);
  static std::array<std::string_view, 6> GetRequiredParameters();

  bool enableParameterCaching = true;
  bool logAnimationEvents = false;

 protected:
  void OnAwake() override;

 private:
  static constexpr float kUnsetFloat = -1;
  static constexpr float kUnsetVelocity = std::numeric_limits<float>::lowest();
  engine::Animator* Target() const;  // the animator while initialised, else nullptr
  void WriteFloat(int32_t hash, float value, float& last, std::string_view setter);
  void WriteBool(int32_t hash, bool value, bool& last, std::string_view setter);

  engine::Ref<engine::Animator> animator;
  int32_t speedHash = 0;
  int32_t verticalVelocityHash = 0;
  int32_t isJumpingHash = 0;
  int32_t isClimbingHash = 0;
  int32_t climbSpeedHash = 0;
  int32_t nearGroundHash = 0;
  float lastSpeed = kUnsetFloat;
  float lastVerticalVelocity = kUnsetVelocity;
  bool lastIsJumping = false;
  bool lastIsClimbing = false;
  float lastClimbSpeed = kUnsetFloat;
  bool lastNearGround = false;
};

}  // namespace game
