#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

VANTER_TYPE(game::test::ScriptedInput, "Test.ScriptedInput", engine::Behaviour);

void ClimbTest::SetUp() {
  EngineTest::SetUp();
  world = &runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
  auto box = [&](const char* name, glm::vec3 center, glm::vec3 size, bool trigger) -> engine::SceneObject& {
    engine::SceneObject& o = Active().CreateObject(name);
    o.GetTransform().SetPosition(center);
    auto& b = o.AddComponent<engine::BoxCollider>();
    b.SetSize(size);
    b.SetTrigger(trigger);
    return o;
  };
  box("Floor", {0, -0.5f, 0}, {100, 1, 100}, false);
  box("Wall", {0, kWallHeight / 2, 10.5f}, {6, kWallHeight, 1}, false);
  box("Top", {0, kWallHeight - 0.5f, 14}, {6, 1, 6}, false);  // a platform behind the ladder's top
  // The zone reaches above the top marker by more than a capsule, so a climber leaves it over the top.
  engine::SceneObject& zone = box("LadderEntrance", {0, (kWallHeight + 3) / 2, 9.5f}, {2, kWallHeight + 3, 1}, true);
  engine::SceneObject& marker = Active().CreateObject("LadderTop");
  marker.GetTransform().SetPosition({0, kWallHeight, 11.5f});
  zone.AddComponent<LadderZone>().ladderTopMarker = engine::Ref<engine::Transform>(&marker.GetTransform());

  player = &Active().CreateObject("Player");
  player->SetTag("Player");
  player->SetActive(false);  // all components first, then the hooks, as a template load does
  player->GetTransform().SetPosition({0, 0.05f, 0});
  player->AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
  input = &player->AddComponent<ScriptedInput>();
  motor = &player->AddComponent<CharacterMotor>();
  climb = &player->AddComponent<ClimbController>();
  player->AddComponent<VanterCharacter>()._type = Vanter_Character_Type::Player;
  movement = &player->AddComponent<PlayerMovement>();
  player->SetActive(true);
  world->SyncTransforms();
}

bool ClimbTest::RunUntil(const std::function<bool()>& done, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    if (done()) return true;
    runtime->Frame(1.0 / 60.0);
  }
  return done();
}

}  // namespace game::test
