#pragma once
// A small world for the kinematic character: a floor, and a runner built from the real motor, controller, root
// and add-ons under an input stand-in that records what the root asks of it. The content folder is the test's
// own: two skins (one with a ragdoll), their animator, a death effect and the skin catalogue.

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_kc_inputs.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game::test {

/// Stands where the player's input collector would: above the character, recording the root's calls.
class RecordingControllable : public engine::Behaviour, public ICharacterControllable {
 public:
  static void Describe(engine::Fields<RecordingControllable>& fields) {}
  void SetOverrideMovement(bool isOverride) override { overriding = isOverride; }
  void OverrideMovement(const glm::vec3& input) override { moves.push_back(input); }
  void SetLockControl(bool isLocked) override { locked = isLocked; }
  void ForceCrouch() override {}
  void ForceUncrouch() override {}
  void SetJumpable(bool isJumpable) override {}

  bool overriding = false;
  bool locked = false;
  std::vector<glm::vec3> moves;
};

class KinematicTest : public ContentFolderTest {
 protected:
  void SetUp() override;
  /// A runner standing on the floor at `position`, under a fresh "Controls" object; `skin` a skin ID or empty;
  /// with `overrideController` its animator front forces animations/kc/override onto every skin.
  Character& Spawn(bool player, const glm::vec3& position = {0, 0, 0}, const std::string& skin = "",
                   bool overrideController = false);
  /// Runs frames of game time until `done` or `seconds` have passed; whether `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::PhysicsWorld* world = nullptr;
  RecordingControllable* controls = nullptr;
};

}  // namespace game::test
