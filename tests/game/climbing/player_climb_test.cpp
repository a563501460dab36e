#include "engine/render/camera.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/default_input_provider.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "game/foundation/game_static.h"
#include "tests/game/climbing/climb_fixture.h"
#include "tests/game/foundation/fake_ads.h"

namespace game::test {

TEST_F(ClimbTest, WalksToTheLadderClimbsJumpsOffAndLands) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5)) << "never started climbing";
  EXPECT_NEAR(player->GetTransform().Forward().z, 1, 1e-3);  // faces the ladder
  input->climb = 1;
  float startY = player->GetTransform().Position().y;
  RunUntil([] { return false; }, 2);
  float climbed = player->GetTransform().Position().y - startY;
  EXPECT_NEAR(climbed, climb->ClimbSpeed() * 2, 0.3f);
  EXPECT_NEAR(climb->ClimbSpeed(), 3.2222f, 1e-3f);

  int landings = 0;
  bool landedAfterClimb = false;
  motor->OnLanded.Add([&](bool hasJustClimbed) {
    ++landings;
    landedAfterClimb = hasJustClimbed;
  });
  input->move = {0, 0};
  input->climb = 0;
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(climb->IsClimbing());
  ASSERT_TRUE(RunUntil([&] { return landings > 0; }, 6)) << "never landed";
  EXPECT_TRUE(landedAfterClimb);
  glm::vec3 p = player->GetTransform().Position();
  EXPECT_NEAR(p.z, 9.0f - 2.0f, 0.6f);                    // pushed two units back from where it climbed
  EXPECT_LT(player->GetTransform().Forward().z, -0.99f);  // faces away from the ladder
  EXPECT_NEAR(p.y, 0, 0.1f);
}

TEST_F(ClimbTest, NoRegrabWithinTheCooldownAfterAJumpOff) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  RunUntil([] { return false; }, 0.5);
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  // Still pushing up while inside the zone: no climb for a second.
  bool regrabbed = RunUntil([&] { return climb->IsClimbing(); }, 0.9);
  EXPECT_FALSE(regrabbed);
}

TEST_F(ClimbTest, TopOutCarriesThePlayerOntoTheMarker) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  climb->SetSpeedMultiplier(6);  // about 19 units a second
  ASSERT_TRUE(RunUntil([&] { return !climb->IsClimbing(); }, 10)) << "never reached the top";
  RunUntil([] { return false; }, 0.5);
  glm::vec3 p = player->GetTransform().Position();
  EXPECT_GT(p.y, kWallHeight - 0.2f);
  EXPECT_GT(climb->GetClimbCooldownRemaining(), 0.0f);
}

TEST_F(ClimbTest, AutoClimbClimbsWithoutInputForOneClimbOnly) {
  auto* autoClimb = player->GetComponent<AutoClimbController>();
  ASSERT_NE(autoClimb, nullptr);  // added by the movement coordinator
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->move = {0, 0};
  autoClimb->StartAutoClimbWithFreeUse();
  EXPECT_TRUE(autoClimb->IsAutoClimbing());
  EXPECT_FALSE(autoClimb->HasFreeAutoClimbsLeft());
  float y0 = player->GetTransform().Position().y;
  RunUntil([] { return false; }, 1);
  EXPECT_GT(player->GetTransform().Position().y - y0, 2.5f);
  input->jump = true;
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(autoClimb->IsAutoClimbing());
}

// A template may author the auto-climb decorator as the first provider; auto-climb must read the player's own
// provider beneath it, not the decorator, which would ask auto-climb back without end.
TEST_F(ClimbTest, AnAuthoredDecoratorListedFirstStillLetsAutoClimbCarryThePlayer) {
  runtime->DestroyImmediate(*player);
  player = &Active().CreateObject("Player");
  player->SetTag("Player");
  player->SetActive(false);
  player->GetTransform().SetPosition({0, 0.05f, 0});
  player->AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
  player->AddComponent<AutoClimbInputProvider>();
  input = &player->AddComponent<ScriptedInput>();
  motor = &player->AddComponent<CharacterMotor>();
  climb = &player->AddComponent<ClimbController>();
  player->AddComponent<VanterCharacter>()._type = Vanter_Character_Type::Player;
  auto& autoClimb = player->AddComponent<AutoClimbController>();
  movement = &player->AddComponent<PlayerMovement>();
  player->SetActive(true);
  world->SyncTransforms();
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->move = {0, 0};
  autoClimb.StartAutoClimbWithFreeUse();
  float y0 = player->GetTransform().Position().y;
  RunUntil([] { return false; }, 1);
  EXPECT_GT(player->GetTransform().Position().y - y0, 2.5f);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Between worlds the game-wide player is the old world's character until the new one starts: once that is gone
// it must read as none, and the calls through it do nothing.
TEST_F(ClimbTest, TheGameWidePlayerReadsAsGoneOnceItsCharacterIs) {
  runtime->Frame(1.0 / 60.0);
  ASSERT_EQ(GameStatic::Get().VanterPlayer.Get(), player->GetComponent<VanterCharacter>());
  ASSERT_NE(GameStatic::Get().PlayerController.Get(), nullptr);
  runtime->Destroy(*player);
  runtime->Frame(1.0 / 60.0);
  EXPECT_EQ(GameStatic::Get().VanterPlayer.Get(), nullptr);
  EXPECT_EQ(GameStatic::Get().PlayerController.Get(), nullptr);
  EXPECT_TRUE(GameStatic::IsStableOnGround());
  GameStatic::SetLockPlayer(true);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// A character without a climb controller (and, in tests as on a dedicated server, without a main camera) still
// walks, jumps and lands.
TEST_F(ClimbTest, AMotorWithoutClimbControllerOrMainCameraWalksJumpsAndLands) {
  engine::SceneObject& bare = Active().CreateObject("Bare");
  bare.SetActive(false);
  bare.GetTransform().SetPosition({20, 0.05f, 0});
  bare.AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
  auto& walker = bare.AddComponent<CharacterMotor>();
  bare.SetActive(true);
  world->SyncTransforms();
  ASSERT_EQ(engine::Camera::Main(), nullptr);
  for (int i = 0; i < 30; ++i) {
    walker.Move({0, 1});
    walker.ApplyGravity();
    runtime->Frame(1.0 / 60.0);
  }
  EXPECT_GT(bare.GetTransform().Position().z, 1);
  walker.Jump();
  bool rose = false;
  for (int i = 0; i < 120; ++i) {
    walker.Move({0, 0});
    walker.ApplyGravity();
    runtime->Frame(1.0 / 60.0);
    rose = rose || bare.GetTransform().Position().y > 1;
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(walker.IsGrounded());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// Breaks during a long climb: only active climbing counts toward the start delay (3 s), a refused request
// leaves the gap (45 s) unstarted, and the gap spans climbs.
TEST_F(ClimbTest, ALongClimbAsksForABreakAfterThreeActiveSecondsThenEveryFortyFive) {
  auto ads = std::make_shared<FakeAdsMediation>();
  AdsHelper::SetMediation(ads);
  ads->interstitialDue = true;
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->move = {0, 0};  // holding still on the ladder
  RunUntil([] { return false; }, 4);
  EXPECT_TRUE(ads->interstitials.empty());

  ads->interstitialDue = false;  // the SDK refuses at first
  input->move = {0, 1};
  input->climb = 1;
  RunUntil([] { return false; }, 3.2);
  EXPECT_TRUE(ads->interstitials.empty());
  ads->interstitialDue = true;
  RunUntil([] { return false; }, 0.1);
  EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"Unset"}));

  // Down, off and on again: the new climb waits for the rest of the gap.
  input->jump = true;
  RunUntil([] { return false; }, 3);
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(ads->interstitials.size(), 1u);
}

// A player template without any input provider still gets one: the keyboard's, wrapped for auto-climb.
TEST_F(ClimbTest, APlayerWithoutAnInputProviderGetsTheKeyboardWrappedForAutoClimb) {
  runtime->DestroyImmediate(*player);
  player = &Active().CreateObject("Player");
  player->SetActive(false);
  player->AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
  player->AddComponent<CharacterMotor>();
  player->AddComponent<ClimbController>();
  player->AddComponent<PlayerMovement>();
  player->SetActive(true);
  auto* decorator = player->GetComponent<AutoClimbInputProvider>();
  ASSERT_NE(decorator, nullptr);
  EXPECT_NE(player->GetComponent<DefaultInputProvider>(), nullptr);
  runtime->Frame(1.0 / 60.0);
}

}  // namespace game::test
