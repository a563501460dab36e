#pragma once
// The periodic decision maker of a computer-controlled climber: every behaviorUpdateInterval seconds it may
// send an idle climber wandering (a 70 % draw) or start the climb of a wandering one near the tower entrance.
// After a decision it takes none for decisionCooldown seconds.

#include "engine/scene/behaviour.h"

namespace game {

class NPCStateMachine;

class NPCBehaviorController : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<NPCBehaviorController>& fields);

  /// Raised to at least 0.1 s.
  void SetBehaviorUpdateInterval(float interval);
  /// Raised to at least 0.5 s.
  void SetDecisionCooldown(float cooldown);
  float BehaviorUpdateInterval() const { return behaviorUpdateInterval; }
  float DecisionCooldown() const { return decisionCooldown; }

  float behaviorUpdateInterval = 0.2f;
  float decisionCooldown = 1;

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  static constexpr float kMinInterval = 0.1f;
  static constexpr float kMinCooldown = 0.5f;
  static constexpr float kWanderChance = 0.7f;

  void Decide();

  engine::Ref<NPCStateMachine> stateMachine;
  float lastBehaviorUpdate = 0;
  float lastDecisionTime = 0;
};

}  // namespace game
