#pragma once
// A tiny climbing world: a floor, a tall wall with a ladder zone in front of it and a top marker, and a
// player built from the real climbing components, driven by a scripted input provider.

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/input/input_provider.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/ladder_zone.h"
#include "game/climbing/movement/player_movement.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

/// Input set by the test; a jump press is consumed when read, like the on-screen button's latch.
class ScriptedInput : public engine::Behaviour, public IInputProvider {
 public:
  glm::vec2 move{0};
  float climb = 0;
  bool jump = false;
  glm::vec2 GetMovementInput() override { return move; }
  bool JumpPressed() override { return std::exchange(jump, false); }
  float GetClimbInput() override { return climb; }
};

class ClimbTest : public engine::test::EngineTest {
 protected:
  static constexpr float kWallHeight = 60;
  void SetUp() override;
  /// Runs frames until `done` or the time runs out; returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  engine::PhysicsWorld* world = nullptr;
  engine::SceneObject* player = nullptr;
  ScriptedInput* input = nullptr;
  CharacterMotor* motor = nullptr;
  ClimbController* climb = nullptr;
  PlayerMovement* movement = nullptr;
};

}  // namespace game::test
