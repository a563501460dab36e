/*
 * Builds the scene the climber tests share. SetUp sets the player's layer and places the tower
 * entrance; MakeNpc assembles a climber from its components and hands it that entrance, so SetUp
 * has to run first.
 */
#include "tests/game/climbing/npc/npc_fixture.h"

#include "engine/content/content_loader.h"
#include "game/climbing/npc/npc_behavior_controller.h"

namespace game::test {

void NpcTest::SetUp() {
  ClimbTest::SetUp();
  engine::ContentLoader::LoadLayers();  // the game's layer names, and characters passing through each other
  player->SetLayer(kPlayerLayer);
  entrance = &Active().CreateObject("TowerEntrance");
  entrance->GetTransform().SetPosition({0, 0, 9.5f});
}

NPCStateMachine& NpcTest::MakeNpc(glm::vec3 at, std::shared_ptr<NPCConfig> config, const char* name) {
  engine::SceneObject& o = Active().CreateObject(name);
  o.SetLayer(kNpcLayer);
  // Inactive while the components go on, so the object is switched on with its whole set in place.
  o.SetActive(false);
  o.GetTransform().SetPosition(at);
  auto& body = o.AddComponent<engine::CharacterController>();
  body.SetCenter({0, 1, 0});
  body.SetRadius(0.45f);
  o.AddComponent<CharacterMotor>();
  o.AddComponent<ClimbController>();
  o.AddComponent<VanterCharacter>()._type = Vanter_Character_Type::Npc;
  auto& npc = o.AddComponent<NPCStateMachine>();
  o.AddComponent<NPCBehaviorController>();
  o.AddComponent<NPCInputProvider>();
  o.SetActive(true);
  npc.SetTowerEntrance(engine::Ref<engine::Transform>(&entrance->GetTransform()));
  // Set after activation, it replaces the climber's own default. Null is skipped, since handing on
  // an empty configuration would leave the climber without one.
  if (config) npc.SetNPCConfig(std::move(config));
  world->SyncTransforms();
  return npc;
}

std::shared_ptr<NPCConfig> NpcTest::Climber(float height) {
  auto c = std::make_shared<NPCConfig>();
  c->alwaysClimb = true;
  c->minClimbHeight = c->maxClimbHeight = height;
  c->movementBoundary = 30;
  c->climbTriggerDistance = 3;
  return c;
}

}  // namespace game::test
