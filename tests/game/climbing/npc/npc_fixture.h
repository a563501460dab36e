#pragma once
// The climbing world of ClimbTest (a floor, a 60-unit wall with its ladder zone and a platform on top) with
// computer climbers built from the real components, the tower entrance on the floor inside the zone, and the
// game's layers, on which characters pass through each other.

#include <memory>

#include "game/climbing/npc/npc_config.h"
#include "game/climbing/npc/npc_input_provider.h"
#include "game/climbing/npc/npc_state_machine.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

class NpcTest : public ClimbTest {
 protected:
  static constexpr int kPlayerLayer = 8;  // as config/layers.yaml names them
  static constexpr int kNpcLayer = 12;
  void SetUp() override;
  /// A climber standing at `at` (its home point) with `config`, or with the default one it makes itself.
  NPCStateMachine& MakeNpc(glm::vec3 at, std::shared_ptr<NPCConfig> config = nullptr, const char* name = "Npc");
  /// A configuration that climbs again and again to `height` units.
  static std::shared_ptr<NPCConfig> Climber(float height);
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  engine::SceneObject* entrance = nullptr;
};

}  // namespace game::test
