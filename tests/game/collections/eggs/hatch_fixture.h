#pragma once
// A camera with the hatch camera under it, the real hatch stage and result panel, the popup root, a floor and
// the real player standing on it, and the meadow's first egg machine bound.

#include <functional>
#include <memory>
#include <string>

#include "engine/content/asset.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/player_movement.h"
#include "game/collections/eggs/egg.h"
#include "game/collections/eggs/gacha_camera.h"
#include "game/collections/eggs/gacha_info.h"
#include "game/collections/eggs/gacha_manager.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace game::test {

class HatchTest : public ostrel::test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::ContentLoader::LoadLayers();
    BuildStage();
    engine::SceneObject& cam = Active().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 3, -10});
    main = &cam.AddComponent<engine::Camera>();
    engine::ContentLoader::Instantiate("templates/eggs/hatch_camera.yaml", &cam);
    engine::ContentLoader::Instantiate("templates/eggs/gacha_stage.yaml");
    engine::SceneObject& floor = Active().CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    player = &engine::ContentLoader::Instantiate("templates/characters/player.yaml");
    player->GetTransform().SetPosition({0, 0.05f, 0});
    machine = engine::Resources::Load<Egg_Gacha_Machine_Config>("config/eggs/meadow_egg_1").Get();
    Gacha_Static::MachineConfig(machine);
    Frames(30);  // the player lands and registers
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void Coins(double amount) { DataCurrency::Get(CurrencyType::Coin).value(amount); }
  double Coins() { return DataCurrency::Get(CurrencyType::Coin).value(); }
  Gacha_Info& Info() { return *Gacha_Info::Instance(); }
  bool CanMove() { return player->GetComponent<PlayerMovement>()->CanMove(); }
  bool WorldShown() {
    const int layer = GameConstants::LayerSummon();
    return main->Draws(layer) && main->Draws(GameConstants::LayerPlayer()) && !Gacha_Camera::IsOn();
  }
  /// Nothing of a hatch is left on the stage or on screen.
  bool StageEmpty() {
    // The player's own followers are pets too: only the stage under the manager counts.
    return !Gacha_Manager::SummonedPet() && !Info().IsShown() && runtime->FindObjectsOfType<Egg>().empty() &&
           Gacha_Manager::Instance()->Owner().GetComponentsInChildren<Pet>(true).empty();
  }
  void StartOneHatch() {
    Gacha_Static::Mode().value(Gacha_Mode::Hatch);
    Gacha_Static::Hatch();
  }

  engine::Camera* main = nullptr;
  engine::SceneObject* player = nullptr;
  Egg_Gacha_Machine_Config* machine = nullptr;
};

}  // namespace game::test
