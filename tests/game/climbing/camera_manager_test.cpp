// The kinematic camera manager on a real rig built from content: reset and win views, look input, the collider
// over deaths, zoom, the jump-scare cut in game time, the camera flight, and waits that outlive their scene.

#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_collider.h"
#include "engine/camera/free_look_camera.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/ui/ui_pointer_drag.h"
#include "game/climbing/characters/camera_manager.h"
#include "game/climbing/characters/camera_third_person.h"
#include "game/climbing/characters/camera_tutorial.h"
#include "game/climbing/characters/character_base.h"
#include "game/climbing/characters/player.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"
#include "tests/engine/engine_fixture.h"
#include "tests/game/climbing/characters/kc_player_fixture.h"

namespace game::test {
namespace {

using engine::CameraBlendStyle;

/// A character root with nothing behind it but its type: enough for the camera to follow and test.
class StubCharacter : public CharacterBase {
 public:
  // The actions are empty and the queries answer constants, so Kill and Revive here post no event:
  // the tests post the death and revive events themselves.
  void Kill() override {}
  void Revive(const glm::vec3&, const glm::quat&) override {}
  void Stop() override {}
  void Unstop() override {}
  void Victory() override {}
  glm::vec3 BaseVelocity() const override { return {}; }
  void AddSpeedBoostMultiplier(float, float) override {}
  bool IsState(const std::string&) const override { return false; }
  bool IsStableOnGround() const override { return true; }
  bool IsClimbingLadder() const override { return false; }

 protected:
  void Death() override {}
};
VANTER_TYPE(game::test::StubCharacter, "Game.Test.StubCharacter", game::CharacterBase);

// The top ring is the reset view's place (7 up, 10 out), so the forced camera lands exactly there.
constexpr const char* kRig = R"(
name: CameraRig
components:
  - {type: Game.CameraManager, _camera: Main, _brain: Main, _freeLook: FreeLook, _cameraTutorial: Tutorial}
children:
  - name: Main
    components:
      - {type: Engine.Camera}
      - {type: Engine.CameraBrain, DefaultBlend: {style: EaseInOut, time: 0.75}}
  - name: FreeLook
    components:
      - type: Engine.FreeLookCamera
        Orbits: [{height: 7, radius: 10}, {height: 3, radius: 5}, {height: 1, radius: 2}]
      - {type: Engine.CameraCollider}
  - name: Scare
    active: false
    position: [20, 5, 0]
    components: [{type: Engine.VirtualCamera}]
  - name: Tutorial
    components: [{type: Game.CameraTutorial, _camera: Main, _objDeactiveWhenPlay: Hud, _inDuration: 2,
                  _stopDuration: 1, _outDuration: 1, _inEase: Linear, _outEase: Linear}]
  - name: Hud
)";

// Builds the rig, then a hero for it to follow, and keeps pointers into both for the tests. The
// pointers are plain, so a test that destroys the rig must not use manager, freeLook or scare
// afterwards.
class CameraManagerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build(kRig);
    hero = &Character("Hero", true);
    // The manager is reached through its static instance, which exists once the rig is built. The
    // rig must therefore come first.
    manager = CameraManager::Instance();
    brain = engine::Engine().FindObject("Main")->GetComponent<engine::CameraBrain>();
    freeLook = engine::Engine().FindObject("FreeLook")->GetComponent<engine::FreeLookCamera>();
    // The rig's text names no follow target, because the hero is created only after the rig.
    freeLook->SetFollow(&hero->GetTransform());
    // Scare starts inactive and is still found by name. It competes for the brain only once
    // something activates it.
    scare = engine::Engine().FindObject("Scare")->GetComponent<engine::VirtualCamera>();
    // One frame lets the brain pick the free look and place the real camera before a test begins.
    Frames(1);
  }
  engine::SceneObject& Build(const std::string& yaml) {
    return engine::ContentLoader::Build(engine::Data::FromYaml(yaml, "test"), Active(), nullptr);
  }
  StubCharacter& Character(const std::string& name, bool isPlayer) {
    auto& character = Active().CreateObject(name).AddComponent<StubCharacter>();
    character.IsPlayer(isPlayer);
    return character;
  }
  // The place of the real camera, blends included. It follows a virtual camera only when a frame
  // has run, so it can lag behind FreeLookOffset.
  glm::vec3 Shown() const { return brain->GetTransform().Position(); }
  /// Where the free look stands relative to the hero.
  glm::vec3 FreeLookOffset() const { return freeLook->GetTransform().Position() - hero->GetTransform().Position(); }

  StubCharacter* hero = nullptr;
  CameraManager* manager = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::FreeLookCamera* freeLook = nullptr;
  engine::VirtualCamera* scare = nullptr;
};

TEST_F(CameraManagerTest, ResetLooksFromBehindAndWinFromTheFrontOnTheMiddleRing) {
  struct Case {
    float yaw;
    glm::vec3 reset, win;
  };
  // At yaw 0 the hero faces +z: reset stands 10 behind and 7 up, at (0, 7, -10), and win stands in
  // front on the middle ring, 3 up and 5 out, at (0, 3, 5). At yaw 180 both z values change sign.
  for (Case c : {Case{0, {0, 7, -10}, {0, 3, 5}}, Case{180, {0, 7, 10}, {0, 3, -5}}}) {
    SCOPED_TRACE(c.yaw);
    hero->GetTransform().SetRotation(engine::EulerToQuat({0, c.yaw, 0}));
    manager->ResetCamera(hero->GetTransform());
    // Checked before any frame runs: the reset must move the free look itself within the call. The
    // real camera follows in the next frame.
    EXPECT_TRUE(engine::ApproximatelyEqual(FreeLookOffset(), c.reset));
    Frames(1);
    EXPECT_TRUE(engine::ApproximatelyEqual(Shown(), c.reset));

    manager->CameraWin(hero->GetTransform());
    Frames(1);
    EXPECT_TRUE(engine::ApproximatelyEqual(Shown(), c.win)) << Shown().x << " " << Shown().y << " " << Shown().z;
    // The hero is at the origin, so the direction from the camera to it is the negated position.
    // This checks the aim as well as the place.
    EXPECT_TRUE(engine::ApproximatelyEqual(brain->GetTransform().Forward(), glm::normalize(-c.win)));
  }
}

TEST_F(CameraManagerTest, LookInputDrivesTheTwoAxesOnly) {
  freeLook->XAxis.Value = 0;
  freeLook->YAxis.Value = 0.5f;
  // The third component is non-zero on purpose: it has no axis to drive and must not disturb the
  // other two.
  manager->UpdateInput({0.5f, -0.25f, 1});
  EXPECT_FLOAT_EQ(freeLook->XAxis.InputAxisValue, 0.5f);
  EXPECT_FLOAT_EQ(freeLook->YAxis.InputAxisValue, -0.25f);
  Frames(6);  // 0.1 s at 300 degrees and 2 per second
  // Input times speed times time: 0.5 x 300 x 0.1 = 15 degrees, and 0.5 - 0.25 x 2 x 0.1 = 0.45.
  // The axes run at full speed from the first frame.
  EXPECT_NEAR(freeLook->XAxis.Value, 15, 1e-3f);
  EXPECT_NEAR(freeLook->YAxis.Value, 0.45f, 1e-4f);
}

TEST_F(CameraManagerTest, OnlyThePlayersDeathSwitchesTheColliderOffUntilTheRevive) {
  engine::CameraCollider* collider = manager->Collider();
  ASSERT_NE(collider, nullptr);
  StubCharacter& npc = Character("Npc", false);
  ostrel::StaticBus<Event_Character_Death>::Post(Event_Character_Death(&npc));
  // A death event may carry no character, so the handler has to test for null before asking
  // whether it is the player.
  ostrel::StaticBus<Event_Character_Death>::Post(Event_Character_Death(nullptr));
  EXPECT_TRUE(collider->IsEnabled());
  ostrel::StaticBus<Event_Character_Death>::Post(Event_Character_Death(hero));
  EXPECT_FALSE(collider->IsEnabled());
  // The collider is off now, so this shows that another character's revive does not bring it back
  // early.
  ostrel::StaticBus<Event_Character_Revive>::Post(Event_Character_Revive(&npc, {}, {1, 0, 0, 0}));
  EXPECT_FALSE(collider->IsEnabled());
  ostrel::StaticBus<Event_Character_Revive>::Post(Event_Character_Revive(hero, {}, {1, 0, 0, 0}));
  EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(CameraManagerTest, LookPlayerTurnsBehindTheCharacterTwoFrameBoundariesLater) {
  hero->GetTransform().SetRotation(engine::EulerToQuat({0, 90, 0}));  // facing +x: behind is -x
  ostrel::StaticBus<Event_Camera_LookPlayer>::Post(Event_Camera_LookPlayer(hero));
  Frames(1);
  // Still the old view after one frame. A handler that turned the camera at once, or one frame too
  // soon, would fail here.
  EXPECT_FALSE(engine::ApproximatelyEqual(FreeLookOffset(), {-10, 7, 0}));
  Frames(1);
  EXPECT_TRUE(engine::ApproximatelyEqual(FreeLookOffset(), {-10, 7, 0}));
}

TEST_F(CameraManagerTest, JumpScareCutsHoldsInGameTimeAndBlendsBack) {
  // Holds the scare camera for 1 second, then blends back over 0.5 with the given style. The task
  // is kept so that its status can be read along the way.
  engine::Task<> scareRun = CameraManager::JumpScareCamera(scare, 1, 0.5f, CameraBlendStyle::Linear);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), scare);
  EXPECT_TRUE(engine::ApproximatelyEqual(Shown(), {20, 5, 0}));  // a cut, not a blend

  engine::Engine().GetTime().timeScale = 0;  // paused: the cut holds however long the pause lasts
  // 300 frames are 5 seconds of real time, five times the hold. A wait measured in real time would
  // be over by the end of the pause.
  Frames(300);
  engine::Engine().GetTime().timeScale = 1;
  // With the frame before the pause this makes 57 frames, 0.95 s, just short of the hold. The 6
  // frames below bring it to 63, or 1.05 s.
  Frames(56);  // 0.95 s of game time
  EXPECT_EQ(brain->ActiveVirtualCamera(), scare);

  Frames(6);  // past one second: blending back over half a second
  EXPECT_EQ(brain->ActiveVirtualCamera(), freeLook);
  EXPECT_TRUE(brain->IsBlending());
  // The caller's style stays on the brain while the blend back runs. The authored blend returns
  // only when the task completes.
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::Linear);
  EXPECT_FALSE(scareRun.IsCompleted());
  // 93 unpaused frames in all, 1.55 s, which is past the 1 second hold plus the half-second blend.
  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(scareRun.IsCompleted());
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::EaseInOut);
  EXPECT_FLOAT_EQ(brain->DefaultBlend.time, 0.75f);
}

TEST_F(CameraManagerTest, FallbackBlendsFromTheCurrentCameraToTheFreeLookAndRestoresTheBlend) {
  manager->DisableCamera();
  // A blend unlike the authored one, so that the end of the test can tell which of the two the
  // fallback restores.
  manager->SwapBlendType(0, CameraBlendStyle::Cut);
  scare->Owner().SetActive(true);
  Frames(1);
  ASSERT_EQ(brain->ActiveVirtualCamera(), scare);
  manager->EnableCamera();

  engine::Task<> fallback = CameraManager::FallbackFreeLook(scare, 0.5f, CameraBlendStyle::EaseInOut);
  // No frame has run since the call, so the given camera is switched off in the part of the
  // fallback that runs at once.
  EXPECT_FALSE(scare->Owner().ActiveSelf());
  // 15 frames are 0.25 s, the middle of the half-second blend. The 20 that follow reach 0.58 s and
  // pass its end.
  Frames(15);
  EXPECT_EQ(brain->ActiveVirtualCamera(), freeLook);
  EXPECT_TRUE(brain->IsBlending());
  Frames(20);
  EXPECT_TRUE(fallback.IsCompleted());
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::Cut);  // the blend it found
  // Undoes the earlier swap: the fallback restores the blend it found, while this call goes back
  // to the one written in the rig.
  manager->FallBackBlend();
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::EaseInOut);
  EXPECT_FLOAT_EQ(brain->DefaultBlend.time, 0.75f);
}

TEST_F(CameraManagerTest, WaitsEndWithTheManagerAndTheBrainGetsTheAuthoredBlendBack) {
  // Detached from the rig, the brain survives the destruction below while the manager still refers
  // to it. That makes it possible to see what is written to it afterwards.
  brain->Owner().SetParent(nullptr);  // the real camera outlives the rig
  engine::Task<> scareRun = CameraManager::JumpScareCamera(scare, 1, 0.5f, CameraBlendStyle::Linear);
  Frames(1);
  // The run has already replaced the authored blend with a cut, so something has to put it back if
  // the run never reaches its end.
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::Cut);
  // The second of three open waits: the scare's hold, this placement, and the turn that the event
  // below asks for.
  engine::Task<> place = manager->SetPositionAndRotation({3, 3, 3}, {1, 0, 0, 0});
  ostrel::StaticBus<Event_Camera_LookPlayer>::Post(Event_Camera_LookPlayer(hero));

  // The rig goes before any of those waits resumes, as with a scene change.
  engine::Engine().DestroyImmediate(manager->Owner());
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::EaseInOut);  // handed back by the manager
  // A marker that neither the run nor the manager would write. Any late write to the brain would
  // replace it.
  brain->DefaultBlend = {CameraBlendStyle::HardIn, 3};
  // 2 seconds, longer than the 1.5 the scare would have needed, so each wait has had time to
  // resume if it were still alive.
  Frames(120);
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::HardIn);  // the dead run wrote nothing
  for (const engine::Task<>* run : {&scareRun, &place}) {
    EXPECT_NE(run->Status(), engine::TaskStatus::Pending);
    EXPECT_NE(run->Status(), engine::TaskStatus::Faulted);  // ended quietly, not on a dead reference
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(CameraManagerTest, DestroyedTogetherWithItsBrainTheManagerWritesNothing) {
  engine::Task<> scareRun = CameraManager::JumpScareCamera(scare, 1, 0.5f, CameraBlendStyle::Linear);
  Frames(1);
  // The brain dies here too, so the test may not read it again. The task's status, the error count
  // and the instance are what is left to check.
  engine::Engine().DestroyImmediate(manager->Owner());  // the brain is on a child: both go at once
  Frames(120);
  EXPECT_NE(scareRun.Status(), engine::TaskStatus::Pending);
  EXPECT_NE(scareRun.Status(), engine::TaskStatus::Faulted);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  // The static instance has to go with its object, or the next rig would find a manager that no
  // longer exists.
  EXPECT_FALSE(CameraManager::hasInstance());
}

// Reuses the rig and the hero. The component under test is built on top of them.
class CameraThirdPersonTest : public CameraManagerTest {};

TEST_F(CameraThirdPersonTest, ZoomScalesFromTheAuthoredRigNotFromTheLastZoom) {
  // FreeLook and Hero are not part of this text: both names resolve to objects already in the
  // scene, so SetUp must have run first.
  Build(R"(
name: Follow
components:
  - {type: Game.CameraThirdPerson, _freeLook: FreeLook, _followTransform: Follow, _followTarget: Hero,
     _followOffset: [0, 1, -2]}
)");
  Frames(1);
  auto* driver = engine::Engine().FindObject("Follow")->GetComponent<CameraThirdPerson>();
  driver->Zoom(2);
  // The second zoom replaces the first. From the authored ring, 7 x 0.5 = 3.5. If zooms
  // multiplied, 7 x 2 x 0.5 would give 7 again.
  driver->Zoom(0.5f);
  EXPECT_FLOAT_EQ(freeLook->Orbits[0].height, 3.5f);
  EXPECT_FLOAT_EQ(freeLook->Orbits[0].radius, 5);
  EXPECT_FLOAT_EQ(freeLook->Orbits[2].radius, 1);
  hero->GetTransform().SetPosition({4, 0, 0});
  Frames(1);
  // The follow offset scales with the zoom too: (0, 1, -2) x 0.5 = (0, 0.5, -1), added to the hero
  // at (4, 0, 0).
  EXPECT_TRUE(engine::ApproximatelyEqual(driver->GetTransform().Position(), {4, 0.5f, -1}));
}

TEST_F(CameraManagerTest, AFlightStartedMidFlightReturnsToThatPose) {
  engine::Transform& camera = brain->GetTransform();
  brain->SetEnabled(false);  // the flight moves the camera alone
  camera.SetPosition({0, 0, 0});
  engine::SceneObject* hud = engine::Engine().FindObject("Hud");
  manager->CameraTutorial()->Play({10, 0, 0}, {0, 90, 0});
  Frames(1);
  EXPECT_FALSE(hud->ActiveSelf());
  // 60 frames in all are 1 of the 2 seconds of the way in, so x is 10 x 0.5 = 5. The tolerance of
  // 0.1 covers one frame, 10 / 120 = 0.083.
  Frames(59);  // halfway in on a linear two-second flight
  glm::vec3 midway = camera.Position();
  EXPECT_NEAR(midway.x, 5, 0.1f);

  // The second flight starts before the first has ended. It must take over, and take the pose it
  // finds as the one to return to, not the first flight's start.
  manager->CameraTutorial()->Play({0, 0, 10}, {0, 0, 0});
  // In, stop and out take 2 + 1 + 1 = 4 seconds, with 5 frames to spare.
  Frames(60 * 4 + 5);
  EXPECT_TRUE(engine::ApproximatelyEqual(camera.Position(), midway));
  // The hud was already off when the second flight began, and it must still come back on.
  // Restoring the state found at that start would leave it hidden.
  EXPECT_TRUE(hud->ActiveSelf());
}

/// The rig as the kinematic player's template carries it, above a real runner.
class PlayerCameraTest : public KinematicPlayerTest {
 protected:
  void SetUp() override {
    KinematicPlayerTest::SetUp();
    // Taken from the player rather than from the static instance, so the tests use the rig that
    // belongs to this character.
    manager = player->CameraManager();
    freeLook = manager->Owner().GetComponentInChildren<engine::FreeLookCamera>();
  }
  /// The place the reset view takes: the manager's offset (7 up, 10 behind) in the character's axes.
  glm::vec3 Behind() const { return character->GetTransform().TransformPoint({0, 7, -10}); }
  bool FreeLookBehind() const { return engine::ApproximatelyEqual(freeLook->GetTransform().Position(), Behind()); }

  CameraManager* manager = nullptr;
  engine::FreeLookCamera* freeLook = nullptr;
};

TEST_F(PlayerCameraTest, ResetFindsThePlayerAboveTheManagerAndLooksFromBehindItsCharacter) {
  character->SetPositionAndRotation({2, 0, 3}, engine::EulerToQuat({0, 90, 0}));
  Frames(1);
  // Ensures the reset has work to do. A camera already behind the character would let the test
  // pass without it.
  ASSERT_FALSE(FreeLookBehind());
  manager->ResetCamera();
  EXPECT_TRUE(FreeLookBehind());
}

TEST_F(PlayerCameraTest, TheGameWidePlayerIsWhereTheFallbackReturnsTo) {
  character->SetPositionAndRotation({0, 0, 0}, engine::EulerToQuat({0, -90, 0}));
  Frames(1);
  // This reference is shared by the whole game and outlasts the fixture, so it is cleared below.
  // The check in between is an EXPECT, which does not leave the test on failure and skip that.
  GameStatic::Get().Player = engine::Ref<Player>(player);
  // A null camera is allowed: there is nothing to switch off, and the free look is still reset
  // behind the player at once, before any frame.
  engine::Task<> fallback = CameraManager::FallbackFreeLook(nullptr, 0.2f, CameraBlendStyle::Linear);
  EXPECT_TRUE(FreeLookBehind());
  GameStatic::Get().Player = nullptr;
  fallback.Stop();
}

TEST_F(PlayerCameraTest, APlayersDeathTakesTheColliderOffAndTheReviveTurnsTheCameraBehindIt) {
  engine::CameraCollider* collider = manager->Collider();
  ASSERT_NE(collider, nullptr);
  freeLook->XAxis.Value = 90;  // looking from the side
  Frames(1);
  ASSERT_FALSE(FreeLookBehind());
  character->Kill();
  EXPECT_FALSE(collider->IsEnabled());
  // The revive comes by itself some time after the kill, so the loop waits for the collider to
  // return. The cap of 600 frames, 10 seconds, keeps a missing revive from hanging the test.
  int frames = 0;
  while (!collider->IsEnabled() && frames++ < 60 * 10) Frames(1);
  ASSERT_TRUE(collider->IsEnabled());  // revived
  // The turn comes two frame boundaries after its event, so the view is not yet due when the
  // collider returns.
  Frames(2);
  EXPECT_TRUE(FreeLookBehind());
}

TEST_F(PlayerCameraTest, ALookDragTurnsTheCameraAsFarAtThirtyAsAtSixtyFramesASecond) {
  auto* drag = player->GUI()->GoLookArea()->GetComponent<ostrel::UIPointerDrag>();
  ASSERT_NE(drag, nullptr);
  // The same finger: 600 pixels a second to the right for half a second, in frames of either length.
  auto turn = [&](int fps) {
    freeLook->XAxis.Value = 0;
    Frames(1);
    // 30 frames of 10 pixels at sixty a second, or 15 of 20 at thirty: 300 pixels either way.
    for (int frame = 0; frame < fps / 2; ++frame) {
      engine::PointerEventData data;
      data.delta = {600.0f / static_cast<float>(fps), 0};
      // Raised on the drag component directly, so neither the input module nor the search for the
      // element under the finger takes part.
      drag->eventDrag.Raise(data);
      Frames(1, 1.0 / fps);
    }
    return freeLook->XAxis.Value;
  };
  const float at60 = turn(60);
  const float at30 = turn(30);
  // The comparison below would also hold if the camera never moved, with 0 near 0. This rules that
  // out.
  EXPECT_GT(std::abs(at60), 1.0f);
  EXPECT_NEAR(at30, at60, std::abs(at60) * 0.05f);
}

}  // namespace
}  // namespace game::test
