#include "game/climbing/reward/goal_area.h"
#include "engine/content/content_loader.h"
#include "game/climbing/reward/cup_reward_area.h"
#include "tests/game/climbing/economy_fixture.h"

namespace game::test {

/// The authored goal placed on the floor beside the ladder (its platform surface is 1.8 above its origin).
class GoalAreaTest : public EconomyTest {
 protected:
  static constexpr float kGoalX = 30;
  void SetUp() override {
    EconomyTest::SetUp();
    engine::ContentLoader::LoadLayers();
    engine::SceneObject& goal = engine::ContentLoader::Instantiate("templates/world/goal_area.yaml");
    goal.GetTransform().SetPosition({kGoalX, -1.8f, 0});
    world->SyncTransforms();
    area = goal.GetComponent<GoalArea>();
    area->OnPlayerEnterExit.Add([&](bool in) { enterExit.push_back(in); });
    cupArea = goal.GetComponentInChildren<CupRewardArea>();
    cup = cupArea->cup.Get();
  }
  double Cups() const { return DataCurrency::Get(CurrencyType::Cup).value(); }
  /// Walks along x to `x`, then stands.
  bool WalkTo(float x) {
    float dir = x > player->GetTransform().Position().x ? 1.0f : -1.0f;
    input->move = {dir, 0};
    bool arrived = RunUntil([&] { return (player->GetTransform().Position().x - x) * dir >= 0; }, 15);
    input->move = {0, 0};
    return arrived;
  }
  /// Walks to the cup (4 units behind the goal's middle) and takes it.
  bool TakeTheCup() {
    input->move = {1, 0};
    if (!RunUntil([&] { return player->GetTransform().Position().x >= kGoalX; }, 15)) return false;
    input->move = {0, 1};
    bool taken = RunUntil([&] { return cupArea->IsCollected(); }, 3);
    input->move = {0, 0};
    return taken;
  }
  GoalArea* area = nullptr;
  CupRewardArea* cupArea = nullptr;
  engine::SceneObject* cup = nullptr;
  std::vector<bool> enterExit;
};

TEST_F(GoalAreaTest, TheCupPaysFiftyOnceAndComesBackFiveSecondsAfterTheLastExit) {
  ASSERT_TRUE(TakeTheCup());
  EXPECT_EQ(Cups(), 50);
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_EQ(spreads[0].Type, CurrencyType::Cup);
  EXPECT_EQ(spreads[0].Amount, 50);
  Wait(0.4);
  EXPECT_FALSE(cup->ActiveSelf());  // shrunk away
  Wait(6);                          // standing inside holds the reset off
  EXPECT_TRUE(cupArea->IsCollected());
  EXPECT_EQ(Cups(), 50);

  ASSERT_TRUE(WalkTo(kGoalX - 16));  // out
  Wait(3);
  ASSERT_TRUE(WalkTo(kGoalX - 10));  // in again, and out again: the wait starts over
  ASSERT_TRUE(WalkTo(kGoalX - 16));
  Wait(4);
  EXPECT_TRUE(cupArea->IsCollected());
  Wait(1.2);
  EXPECT_FALSE(cupArea->IsCollected());
  EXPECT_TRUE(cup->ActiveSelf());
  EXPECT_EQ(enterExit, (std::vector<bool>{true, false, true, false}));
}

// Taken at any angle, the cup comes back as it stood, and a reset during the shrink leaves it visible.
TEST_F(GoalAreaTest, ForceResetRestoresTheCupAsItWasAndStopsTheShrink) {
  Frames(1);
  glm::quat start = cup->GetTransform().LocalRotation();
  glm::vec3 scale = cup->GetTransform().LocalScale();
  Wait(2.2);  // about 200 degrees into the spin
  ASSERT_TRUE(TakeTheCup());
  Frames(3);
  area->ForceReset();
  Wait(0.5);
  EXPECT_TRUE(cup->ActiveSelf());
  EXPECT_EQ(cup->GetTransform().LocalScale(), scale);
  EXPECT_FALSE(cupArea->IsCollected());
  // The spin runs on from the restored rotation: a quarter turn a second at 90 degrees a second.
  glm::quat now = cup->GetTransform().LocalRotation();
  float turned = glm::degrees(glm::angle(now * glm::inverse(start)));
  EXPECT_NEAR(turned, 45, 3);
}

}  // namespace game::test
