/*
 * Presses the player's talk key near standing climbers and checks whom the interaction manager
 * picks. SetUp adds the input module and puts the manager on the player; a test then places
 * climbers, runs frames so that they are found, injects key events and runs another frame before
 * reading states.
 */
#include "engine/input/input.h"
#include "game/climbing/npc/npc_interaction_manager.h"
#include "tests/game/climbing/npc/npc_fixture.h"

namespace game::test {

class NpcInteractionTest : public NpcTest {
 protected:
  void SetUp() override {
    NpcTest::SetUp();
    keys = &runtime->AddModule(std::make_unique<engine::Input>());
    talk = &player->AddComponent<NPCInteractionManager>();
  }
  /// A climber that stays where it stands.
  NPCStateMachine& StandingNpc(glm::vec3 at, const char* name, float interactionDistance = 3) {
    auto config = std::make_shared<NPCConfig>();
    // The tiny wander disc and the 100 s idle outlast these tests, so the distances to the player
    // stay fixed.
    config->wanderRadius = 0.01f;
    config->idleTimeMin = config->idleTimeMax = 100;
    config->interactionDistance = interactionDistance;
    return MakeNpc(at, config, name);
  }
  void Key(bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.key = "E";
    keys->Inject(e);
  }
  engine::Input* keys = nullptr;
  NPCInteractionManager* talk = nullptr;
};

TEST_F(NpcInteractionTest, TheKeyTalksToTheNearestFreeClimber) {
  NPCStateMachine& near = StandingNpc({2, 0, 0}, "Near");
  NPCStateMachine& farther = StandingNpc({0, 0, -2.5f}, "Farther");
  Frames(2);
  EXPECT_EQ(talk->GetNearestInteractableNPC(), &near);
  Key(true);
  Frames(1);
  EXPECT_EQ(near.CurrentStateType(), NPCStateType::Talk);
  Frames(1);
  EXPECT_EQ(talk->GetNearestInteractableNPC(), &farther);  // the near one is busy
  EXPECT_EQ(talk->GetNearbyNPCs().size(), 2u);
  // Holding the key talks to nobody else.
  Wait(3);
  // The 3 s wait outlasts the 2 s talk, so the near climber has finished while the key is still
  // down.
  EXPECT_NE(farther.CurrentStateType(), NPCStateType::Talk);
  Key(false);
  Frames(1);
  // After its talk the near one is in its cooldown: the farther one is chosen.
  EXPECT_EQ(talk->GetNearestInteractableNPC(), &farther);
  Key(true);
  Frames(1);
  EXPECT_EQ(farther.CurrentStateType(), NPCStateType::Talk);
}

TEST_F(NpcInteractionTest, ClimbersAreFoundWithinTheirDistanceAndNeverBeyondFiveUnits) {
  // One climber per limit: at 4.5 units Loud is inside its own 8 and the general 5; at 5.6 Far is
  // inside its 8 but past 5; at 3.5 Quiet is inside 5 but past its own 3.
  StandingNpc({4.5f, 0, 0}, "Loud", 8);
  StandingNpc({0, 0, -5.6f}, "Far", 8);
  StandingNpc({-3.5f, 0, 0}, "Quiet", 3);
  Frames(2);
  auto nearby = talk->GetNearbyNPCs();
  ASSERT_EQ(nearby.size(), 1u);
  EXPECT_EQ(nearby[0]->Owner().Name(), "Loud");
}

TEST_F(NpcInteractionTest, KeyWithoutAFreeClimberDoesNothing) {
  NPCStateMachine& busy = StandingNpc({2, 0, 0}, "Busy");
  Frames(1);
  // A celebrating climber still counts as nearby but cannot be picked.
  busy.ChangeState(NPCStateType::Celebrate);
  Frames(1);
  EXPECT_EQ(talk->GetNearestInteractableNPC(), nullptr);
  EXPECT_EQ(talk->GetNearbyNPCs().size(), 1u);
  Key(true);
  Frames(1);
  EXPECT_EQ(busy.CurrentStateType(), NPCStateType::Celebrate);
}

}  // namespace game::test
