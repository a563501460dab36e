#pragma once
// Long climbs tire. After the height the character climbs in fatigueTime seconds at its base climb speed it
// becomes tired: the climb speed ramps from full down to a half (light) or a quarter (heavy, when the heavy
// threshold is already passed at that moment) and a toast asks for rest. Staying on the ladder without climbing
// input for recoveryTime seconds restores full speed at once. Leaving the ladder or a new climb clears it all.
// Drives the sibling climb controller's speed multiplier.

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class ClimbController;
class CharacterAnimationIntegrator;

enum class FatigueLevel : int32_t { None = 0, Light = 1, Heavy = 2 };

class ClimbFatigueSystem : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<ClimbFatigueSystem>& fields);

  FatigueLevel CurrentFatigueLevel() const { return currentFatigueLevel; }
  float CurrentSpeedMultiplier() const { return currentSpeedMultiplier; }
  bool IsRecovering() const { return isRecovering; }
  /// Share of recoveryTime rested so far (not clamped); 0 while not resting.
  float RecoveryProgress() const;
  void SetFatigueTime(float time, float heavyMultiplier);
  void SetSpeedParameters(float lightFatigueSpeedMultiplier, float heavyFatigueMinSpeedMultiplier,
                          float lightFatigueTransitionTime, float heavyFatigueTransitionTime);
  void SetRecoveryTime(float time);

  engine::Event<FatigueLevel> OnFatigueLevelChanged;

  float fatigueTime = 5;             ///< Seconds at base speed until light fatigue.
  float heavyFatigueMultiplier = 2;  ///< Heavy threshold = light threshold x this.
  float lightFatigueSpeedMultiplier = 0.5f;
  float heavyFatigueMinSpeedMultiplier = 0.25f;
  float lightFatigueTransitionTime = 3;  ///< Seconds of the ramp to the light factor.
  float heavyFatigueTransitionTime = 5;
  float recoveryTime = 3;  ///< Seconds without climbing input that rest it off.
  bool debugMode = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ClimbStarted();
  void ClimbEnded();
  void ComputeThresholds();
  void CheckActivation();
  void StepRamp();
  void CheckRecovery();
  void SetFatigueLevel(FatigueLevel level);
  float Now() const;

  engine::Ref<ClimbController> climbController;
  engine::Ref<CharacterAnimationIntegrator> animationIntegrator;  // refreshed while the speed ramps; may be missing
  float currentHeight = 0;  // world units above the climb start, at the last activation check
  float startClimbHeight = 0;
  FatigueLevel currentFatigueLevel = FatigueLevel::None;
  float currentSpeedMultiplier = 1;
  float heightToLightFatigue = 0;
  float heightToHeavyFatigue = 0;
  bool fatigueActivated = false;
  float fatigueStartTime = 0;
  bool isTransitioningFatigue = false;
  float targetSpeedMultiplier = 1;
  float recoveryStartTime = 0;
  bool isRecovering = false;
  bool wasMoving = false;
  bool bound = false;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::FatigueLevel> {
  static constexpr std::pair<game::FatigueLevel, const char*> values[] = {
      {game::FatigueLevel::None, "None"}, {game::FatigueLevel::Light, "Light"}, {game::FatigueLevel::Heavy, "Heavy"}};
};
}  // namespace engine
