/*
 * Keeps the clock that places the shown pose between physics steps. BeginFrame adds the frame's
 * time to `sinceStep`, each FixedStep takes one step back out, and AfterUpdate turns the remainder
 * into the blend factor for the motors' Interpolate. With steps of 0.02 s, a 0.05 s frame runs two
 * steps and leaves 0.01 s, so poses show halfway.
 */
#include "engine/physics/kinematic_character_system.h"

#include <algorithm>

#include "engine/physics/kinematic_character_motor.h"

namespace engine {

KinematicCharacterSystem* KinematicCharacterSystem::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<KinematicCharacterSystem>() : nullptr;
}

KinematicCharacterSystem& KinematicCharacterSystem::Get() {
  Runtime& runtime = Runtime::Current();
  if (auto* system = runtime.FindModule<KinematicCharacterSystem>()) return *system;
  return runtime.AddModule(std::make_unique<KinematicCharacterSystem>());
}

void KinematicCharacterSystem::Add(KinematicCharacterMotor& motor) {
  const Ref<KinematicCharacterMotor> ref(motor);
  // A motor listed twice would be simulated twice per step.
  if (std::find(motors.begin(), motors.end(), ref) == motors.end()) motors.push_back(ref);
}

void KinematicCharacterSystem::Remove(KinematicCharacterMotor& motor) {
  const Ref<KinematicCharacterMotor> ref(motor);
  std::erase_if(motors, [&](const Ref<KinematicCharacterMotor>& m) { return m == ref || m.IsNone(); });
}

float KinematicCharacterSystem::StepFraction() const {
  const float step = GameTime().fixedDeltaTime;
  // With no step length there is nothing to divide by, so 1 shows the newest pose.
  return step > 0 ? static_cast<float>(std::clamp(sinceStep / step, 0.0, 1.0)) : 1.f;
}

void KinematicCharacterSystem::BeginFrame() {
  sinceStep += GameTime().deltaTime;
}

void KinematicCharacterSystem::FixedStep(float dt) {
  sinceStep = std::max(0.0, sinceStep - dt);
  // A motor added by a callback waits for the next step; one disabled by it is skipped by the
  // check below.
  running = motors;
  for (const Ref<KinematicCharacterMotor>& ref : running)
    if (KinematicCharacterMotor* motor = ref.Get(); motor && motor->IsActiveAndEnabled())
      Runtime::Guard("KinematicCharacterMotor", [&] { motor->Simulate(dt); });
}

void KinematicCharacterSystem::AfterUpdate() {
  // The frame loop drops what is left over after its most steps in a frame; so does this.
  sinceStep = std::min<double>(sinceStep, GameTime().fixedDeltaTime);
  const float alpha = StepFraction();
  running = motors;
  for (const Ref<KinematicCharacterMotor>& ref : running)
    if (KinematicCharacterMotor* motor = ref.Get(); motor && motor->IsActiveAndEnabled()) motor->Interpolate(alpha);
}

}  // namespace engine
