#pragma once
// Runs the kinematic character motors: every physics step it simulates each enabled motor on an active object (in
// the order they were enabled), and each frame, after the update phase, it shows every motor's pose between its
// last two steps. Added to the Runtime by the first motor enabled.

#include <vector>

#include "engine/object/object.h"
#include "engine/scene/runtime.h"

namespace engine {

class KinematicCharacterMotor;

class KinematicCharacterSystem : public RuntimeModule {
 public:
  /// The running engine's system, added on first use.
  static KinematicCharacterSystem& Get();
  /// The running engine's system, or nullptr.
  static KinematicCharacterSystem* Find();

  void Add(KinematicCharacterMotor& motor);
  void Remove(KinematicCharacterMotor& motor);
  size_t MotorCount() const { return motors.size(); }

  /// How far game time has got past the last physics step, as a fraction of a step (0..1).
  float StepFraction() const;

  void BeginFrame() override;
  void FixedStep(float dt) override;
  void AfterUpdate() override;

 private:
  std::vector<Ref<KinematicCharacterMotor>> motors;
  std::vector<Ref<KinematicCharacterMotor>> running;  // the list a step walks, so callbacks may enable or disable
  double sinceStep = 0;  // game seconds since the last physics step, kept like the frame loop's accumulator
};

}  // namespace engine
