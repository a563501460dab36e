/*
 * Builds a small physics world with a floor and a hero on the kinematic motor, and steps it one
 * input at a time. Content is written first, then the runtime restarts, and modules and objects
 * are added to the new runtime. The helpers for frames, waiting and mounting all go through Frame,
 * which drives only the hero.
 */
#include "tests/game/climbing/kc_fixture.h"

#include "engine/physics/physics_types.h"
#include "engine/scene/transform.h"

namespace game::test {

void KCTest::SetUp() {
  ContentFolderTest::SetUp();
  // The ladder mask is built from the same layer that MakeLadder puts its boxes on; if the two
  // differed, the character would not find the ladders.
  Write("config/ScriptableObjectSingletons/Game.FactoryCharacter.yaml",
        "_layerMaskLadder: " + std::to_string(engine::LayerBit(kLadderLayer)) + "\n");
  WriteContent();
  Restart();
  world = &runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
  runtime->AddModule(std::make_unique<engine::TweenSystem>());
  // One unit thick and centred at -0.5, so its top is at y 0, where the hero's feet start.
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  hero = &MakeCharacter("Hero", {0, 0, 0});
  motor = hero->GetComponent<engine::KinematicCharacterMotor>();
  kc = hero->GetComponent<CharacterKC>();
  Frames(5);  // settle on the floor
}

engine::SceneObject& KCTest::MakeCharacter(const std::string& name, glm::vec3 feet) {
  engine::SceneObject& o = Active().CreateObject(name);
  o.SetActive(false);  // all components first, then their hooks, as a template load does
  o.GetTransform().SetPosition(feet);
  o.AddComponent<engine::KinematicCharacterMotor>();
  o.AddComponent<CharacterKC>();
  o.SetActive(true);
  world->SyncTransforms();
  return o;
}

engine::BoxCollider& KCTest::Box(const std::string& name, glm::vec3 center, glm::vec3 size, int layer) {
  engine::SceneObject& o = Active().CreateObject(name);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(center);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  world->SyncTransforms();
  return box;
}

Ladder& KCTest::MakeLadder(glm::vec3 foot, float height) {
  engine::BoxCollider& box = Box("Ladder", foot, {1, height, 0.2f}, kLadderLayer);
  // Lifts the box by half its height so that the object's origin is the ladder's foot: a height of
  // 6 spans 0 to 6 above it. Box has already synced the unlifted shape, hence the second sync.
  box.SetCenter({0, height / 2, 0});
  world->SyncTransforms();
  Ladder& ladder = box.Owner().AddComponent<Ladder>();
  ladder.SetHeight(height);
  return ladder;
}

void KCTest::Frame(glm::vec2 stick, bool jump, bool jetpack, bool crouch) {
  CharacterKCInputPlayer input;
  input.moveAxisRight = stick.x;
  input.moveAxisForward = stick.y;
  input.jumpDown = jump;
  input.jetpackDown = jetpack;
  input.crouchDown = crouch;
  kc->SetInputs(input);
  runtime->Frame(1.0 / 60.0);
}

void KCTest::Frames(int count, glm::vec2 stick) {
  for (int i = 0; i < count; ++i) Frame(stick);
}

bool KCTest::RunUntil(const std::function<bool()>& done, double seconds, glm::vec2 stick) {
  // The condition is tested before each frame and once after the last, so 0.5 seconds runs at most
  // 30 frames and 0 seconds only tests it.
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    if (done()) return true;
    Frame(stick);
  }
  return done();
}

// Walks forward until the ladder is grabbed, then climbs until the feet are above y 1. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void KCTest::MountLadder() {
  ASSERT_TRUE(RunUntil([&] { return State() == CharacterKC::State::ClimbingLadder; }, 2, {0, 1}));
  ASSERT_TRUE(RunUntil([&] { return Feet().y > 1; }, 2, {0, 1}));
}

}  // namespace game::test
