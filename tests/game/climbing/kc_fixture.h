#pragma once
// A small world for the kinematic character: a floor, a character of motor and controller standing on it, and
// builders for ladders and ledges. Input goes in as the player's record, once per frame, like the collector's.

#include <glm/glm.hpp>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "game/climbing/characters/character_kc.h"
#include "game/foundation/character_records.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game::test {

class KCTest : public ContentFolderTest {
 protected:
  static constexpr int kLadderLayer = 7;
  static constexpr int kLedgeLayer = 6;

  void SetUp() override;
  /// Files a test adds to the content folder before the engine starts on it.
  virtual void WriteContent() {}

  /// A character (motor and controller) with its feet at `feet`, facing +z.
  engine::SceneObject& MakeCharacter(const std::string& name, glm::vec3 feet);
  engine::BoxCollider& Box(const std::string& name, glm::vec3 center, glm::vec3 size, int layer = 0);
  /// A ladder on a wall, its foot at `foot`, facing +z (climbed by walking +z); `height` climbable units.
  Ladder& MakeLadder(glm::vec3 foot, float height);

  /// One frame with this stick (right, forward) and buttons; the camera looks along +z.
  void Frame(glm::vec2 stick = glm::vec2(0), bool jump = false, bool jetpack = false, bool crouch = false);
  void Frames(int count, glm::vec2 stick = glm::vec2(0));
  /// Runs frames with `stick` until `done` or `seconds` pass; whether `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds, glm::vec2 stick = glm::vec2(0));
  /// Walks into the ladder in front and climbs until its climbing phase has settled on the ladder's line.
  void MountLadder();

  CharacterKC::State State() const { return kc->StateCurrent(); }
  glm::vec3 Feet() const { return motor->TransientPosition(); }

  engine::PhysicsWorld* world = nullptr;
  engine::SceneObject* hero = nullptr;
  engine::KinematicCharacterMotor* motor = nullptr;
  CharacterKC* kc = nullptr;
};

}  // namespace game::test
