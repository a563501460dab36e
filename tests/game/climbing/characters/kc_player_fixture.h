#pragma once
// The kinematic player as the course authors it (its real template) standing on a floor, started: the skin is
// in, the controls are up and the camera rig follows.

#include "engine/content/content_loader.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/player.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

class KinematicPlayerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::Input>());
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
    runtime->AddModule(std::make_unique<engine::UiSystem>());
    engine::ContentLoader::LoadLayers();
    engine::SceneObject& floor = Active().CreateObject("Floor");
    floor.SetLayer(kGroundLayer);
    floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    player = engine::ContentLoader::Instantiate("templates/characters/kc_player.yaml").GetComponent<Player>();
    character = player->Character();
    Frames(3);
  }
  bool Dead() const { return character->IsState("Death"); }

  static constexpr int kGroundLayer = 11;
  Player* player = nullptr;
  Character* character = nullptr;
};

}  // namespace game::test
