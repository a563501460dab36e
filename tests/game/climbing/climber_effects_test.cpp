/*
 * Checks what a climber is heard, seen and felt to do, from the climb loop through the wind of the
 * fall to the landing's dust, sound and vibration, and separately how a camera shake behaves. The
 * climber tests add the effect components to an inactive player, activate it, and then move it
 * mostly through the scripted input. Results are read from the components' own query methods, from
 * live audio sources and from a recording vibrator. The sounds are made in memory and owned by the
 * fixture, which releases them at teardown.
 */
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/services/vibrator.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "framework/presentation/haptics/vibration.h"
#include "game/climbing/audio/character_audio_controller.h"
#include "game/climbing/audio/character_sfx.h"
#include "game/climbing/camera/camera_shake.h"
#include "game/climbing/camera/orbit_camera_controller.h"
#include "game/climbing/effects/character_vfx.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/movement/ladder_zone.h"
#include "game/foundation/factory_prefab.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

/// Overwrites fields of the loaded shared-templates asset for this test; the next engine reads the file again.
static void SetFactoryPrefabFields(const std::string& yaml) {
  // ReadFields needs a context to look up objects; here only plain values are meant, so a
  // reference is reported as a failure.
  struct NoRefs : engine::ReadContext {
    engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
      path.Fail(field, "no references here");
    }
  } context;
  engine::TypeRegistry::Of<FactoryPrefab>().ReadFields(*FactoryPrefab::Instance(), engine::Data::FromYaml(yaml, "test"),
                                                       context);
}

/// The climbing fixture's player with the height tracker, the climber sounds and the effects on it.
class ClimberEffectsTest : public ClimbTest {
 protected:
  void SetUp() override {
    ClimbTest::SetUp();
    // Inactive while components are added and their sounds assigned, so the hooks run once
    // everything is in place; activating earlier would start the sound component without its
    // clips.
    player->SetActive(false);
    player->AddComponent<HeightTracker>();
    sfx = &player->AddComponent<Character_Sfx>();
    sfx->_sfxWind = Sound("wind");
    sfx->_sfxClimb = Sound("climb");
    sfx->_sfxLandings = {Sound("land")};
    vfx = &player->AddComponent<Character_Vfx>();
    player->SetActive(true);
  }
  /// Walks onto the ladder, climbs for `seconds`, jumps off and waits for the landing.
  void ClimbAndJumpOff(float seconds) {
    input->move = {0, 1};
    ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
    input->climb = 1;
    // A condition that never holds makes RunUntil a plain wait of seconds x 60 frames, 120 for two
    // seconds.
    RunUntil([] { return false; }, seconds);
    input->move = {0, 0};
    input->climb = 0;
    input->jump = true;
    // One frame lets the press be read, and reading clears it. The call returns here, during the
    // fall, so a test that needs the landing runs on by itself.
    runtime->Frame(1.0 / 60.0);
  }
  void TearDown() override {
    sounds.clear();  // before the engine goes
    clips.clear();
    ClimbTest::TearDown();
  }
  /// A tenth of a second of tone, described as a sound.
  engine::Ref<ostrel::AudioConfig> Sound(const char* name) {
    // 4410 samples at 44100 a second are the tenth of a second. Growing the vectors moves the
    // owning pointers but not the objects, so Refs handed out earlier stay good.
    clips.push_back(std::make_unique<engine::AudioClip>(name, std::vector<int16_t>(4410, 1000), 1, 44100));
    sounds.push_back(std::make_unique<ostrel::AudioConfig>());
    sounds.back()->Construct(engine::Ref<engine::AudioClip>(clips.back().get()));
    return engine::Ref<ostrel::AudioConfig>(sounds.back().get());
  }
  Character_Sfx* sfx = nullptr;
  Character_Vfx* vfx = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  std::vector<std::unique_ptr<ostrel::AudioConfig>> sounds;
};

TEST_F(ClimberEffectsTest, LandingAfterAClimbRaisesDustAndSoundScaledByTheJumpOffHeight) {
  auto vibrator = std::make_shared<engine::LocalVibratorPlatform>();
  ostrel::VibrationAndroid::SetPlatform(vibrator);
  ClimbAndJumpOff(2);
  EXPECT_TRUE(sfx->IsWindOn()) << "the fall begins with the jump-off";
  EXPECT_FLOAT_EQ(sfx->LandingVolume(), 0.2f);  // a low climb: the quietest landing
  // The scale runs from 1 at the ground to 3 at 3900 units and above: 390 units would give 1.2,
  // and this short climb stays close to 1.
  float expectedScale = 1 + 2 * std::min(1.0f, player->GetComponent<HeightTracker>()->CurrentHeight() / 3900);
  EXPECT_NEAR(vfx->VfxScale(), expectedScale, 1e-4f);
  EXPECT_FALSE(vfx->IsGroundCrackEnabled());
  ASSERT_TRUE(RunUntil([&] { return vfx->LastSmoke() != nullptr; }, 4)) << "no dust on landing";
  EXPECT_FALSE(sfx->IsWindOn());
  ASSERT_NE(sfx->LastLanding(), nullptr);
  EXPECT_FLOAT_EQ(sfx->LastLanding()->Volume(), 0.2f);
  ASSERT_EQ(vibrator->requests.size(), 1u) << "a landing after a climb is felt";
  EXPECT_EQ(vibrator->requests[0].effect.timings[0], ostrel::VibrationAndroid::_mediumDuration) << "a low one lightly";
  EXPECT_EQ(vfx->LastGroundCrack(), nullptr);
  engine::Ref<engine::SceneObject> smoke(vfx->LastSmoke());
  EXPECT_NEAR(smoke->GetTransform().Position().y, 0.5f, 0.1f);  // half a unit above the floor
  RunUntil([] { return false; }, 3);
  EXPECT_FALSE(smoke) << "the dust removes itself";
}

TEST_F(ClimberEffectsTest, AnOrdinaryJumpBeforeAnyClimbMakesNoLandingEffects) {
  motor->Jump();
  RunUntil([] { return false; }, 1.5);
  EXPECT_EQ(vfx->LastSmoke(), nullptr);
  EXPECT_EQ(sfx->LastLanding(), nullptr);
}

TEST_F(ClimberEffectsTest, StandingStillNeverSwitchesTheWindOn) {
  // Frozen (as in a hatch), the character gets gravity alone: it reads fast-falling for a frame now and then
  // while its controller stays on the ground, and nothing would switch a wind off again.
  movement->SetCanMove(false);
  RunUntil([] { return false; }, 3);
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_FALSE(sfx->IsWindOn());
}

TEST_F(ClimberEffectsTest, TheClimbLoopPlaysWhileClimbingAndGoesBackAtNormalPitch) {
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  RunUntil([] { return false; }, 0.5);
  EXPECT_TRUE(sfx->IsClimbLoopOn());
  engine::Ref<engine::AudioSource> loop(sfx->ClimbLoop());
  loop->SetPitch(0.4f);  // as a slow world leaves it
  // Only the component is destroyed. The source has to survive it, stopped and back at pitch 1, or
  // its next sound would play at 0.4.
  runtime->Destroy(*sfx);
  Frames(1);
  ASSERT_TRUE(loop);
  EXPECT_FLOAT_EQ(loop->Pitch(), 1);
  EXPECT_FALSE(loop->IsPlaying());
}

TEST(CharacterSfxPitch, SlowClimbingLowersTheLoop) {
  // The rows fit a pitch of 0.2 + 0.8 x speed with the speed held between 0 and 1: 0.5 gives 0.6,
  // -1 gives the floor of 0.2 and 200 gives 1.
  struct Case {
    float speed, pitch;
  } cases[] = {{-1, 0.2f}, {0, 0.2f}, {0.5f, 0.6f}, {1, 1}, {200, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Character_Sfx::ClimbLoopPitch(c.speed), c.pitch) << c.speed;
}

TEST_F(ClimberEffectsTest, NothingOnAComputerClimber) {
  // The same object is turned into an NPC, so the scripted input still drives it. The effects
  // component it already has woke as a player's, hence the second one, which is last in the list.
  player->SetActive(false);
  player->GetComponent<VanterCharacter>()->_type = Vanter_Character_Type::Npc;
  engine::SceneObject& npc = *player;
  npc.AddComponent<Character_Vfx>();  // a fresh one wakes as an NPC's
  auto* npcVfx = npc.GetComponents<Character_Vfx>().back();
  player->SetActive(true);
  ClimbAndJumpOff(1);
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(npcVfx->LastSmoke(), nullptr);
  EXPECT_EQ(npcVfx->VfxScale(), 0);
}

class CameraShakeTest : public engine::test::EngineTest {};

TEST_F(CameraShakeTest, AShakeFadesOutAndAWeakerOneDoesNotCutItShort) {
  engine::SceneObject& camera = Active().CreateObject("Camera");
  auto& shake = camera.AddComponent<CameraShake>();
  shake.Shake(0.8f, 0.5f);
  shake.Shake(0.1f, 2);  // weaker: ignored
  EXPECT_FLOAT_EQ(shake.Amplitude(), 0.8f);
  // Twenty frames lie inside the first shake's 0.5 s and thirty-two lie past it. Had the weaker
  // call's 2 s taken over, the shake would still be running at the second check.
  Frames(20);
  EXPECT_TRUE(shake.IsShaking());
  Frames(12);
  EXPECT_FALSE(shake.IsShaking());
  shake.Shake(5, 1);
  EXPECT_FLOAT_EQ(shake.Amplitude(), shake.maxAmplitude);
}

TEST_F(CameraShakeTest, TheShakeMovesTheCameraAfterTheOrbitCameraHasPlacedIt) {
  engine::SceneObject& target = Active().CreateObject("Target");
  engine::SceneObject& camera = Active().CreateObject("Camera");
  camera.SetActive(false);
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<OrbitCameraController>().SetTarget(&target.GetTransform());
  auto& shake = camera.AddComponent<CameraShake>();
  camera.SetActive(true);
  Frames(30);
  glm::vec3 still = camera.GetTransform().Position();
  Frames(1);
  // The baseline must be still: with less than 0.0001 of drift in a frame, a move of over 0.01
  // after three more has to come from the shake.
  ASSERT_LT(glm::distance(camera.GetTransform().Position(), still), 1e-4f) << "the orbit has settled";
  shake.Shake(1, 1);
  Frames(3);
  EXPECT_GT(glm::distance(camera.GetTransform().Position(), still), 0.01f);
}

}  // namespace game::test

namespace game::test {

TEST_F(ClimberEffectsTest, CharacterAudioWindStartsSilentFadesInAndStopsOnLanding) {
  player->SetActive(false);
  auto& audio = player->AddComponent<CharacterAudioController>();
  audio.windFallSound = Sound("wind");
  player->SetActive(true);
  ClimbAndJumpOff(3);
  ASSERT_TRUE(RunUntil([&] { return audio.IsPlayingWind(); }, 3)) << "no wind in the fall";
  ASSERT_NE(audio.CurrentWind(), nullptr);
  // RunUntil tests its condition before each frame, so it returns on the frame that started the
  // wind and the volume is read before any fade.
  EXPECT_FLOAT_EQ(audio.CurrentWind()->Volume(), 0) << "the wind starts silent";
  runtime->Frame(1.0 / 60.0);
  runtime->Frame(1.0 / 60.0);
  // The character may land within these two frames, which ends the wind, so the bound is checked
  // only while it plays. The fade may lag the volume wanted for the fall speed but not exceed it.
  if (audio.IsPlayingWind()) {
    float v = audio.CurrentWind()->Volume();
    EXPECT_LE(v, audio.WindTargetVolume(motor->Velocity().y) + 1e-4f);
  }
  ASSERT_TRUE(RunUntil([&] { return motor->IsGrounded(); }, 4));
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(audio.IsPlayingWind());
}

TEST_F(ClimberEffectsTest, CharacterAudioPlaysItsRungsAtTheStoredClimbVolume) {
  player->SetActive(false);
  auto& audio = player->AddComponent<CharacterAudioController>();
  engine::Ref<ostrel::AudioConfig> rung = Sound("rung");
  const engine::AudioClip* rungClip = clips.back().get();
  audio.climbSounds = {rung};
  audio.SetClimbVolume(0.4f);
  player->SetActive(true);
  // Played once without the controller to learn the volume that counts as full; 0.4 of it is then
  // what a rung must reach.
  ostrel::AudioScript* plain = ostrel::AudioManager::Play(rung.Get(), false);
  ASSERT_TRUE(plain && plain->audioSource());
  float full = plain->audioSource()->Volume();
  ostrel::AudioManager::ReturnPool(plain);
  // A rung played at the stored volume (the pooled player of the plain play may be the same one).
  auto heard = [&] {
    for (engine::AudioSource* s : runtime->FindObjectsOfType<engine::AudioSource>())
      if (s->Clip().Get() == rungClip && std::abs(s->Volume() - full * 0.4f) < 1e-4f) return true;
    return false;
  };
  input->move = {0, 1};
  ASSERT_TRUE(RunUntil([&] { return climb->IsClimbing(); }, 5));
  input->climb = 1;
  EXPECT_TRUE(RunUntil(heard, 2)) << "no rung at four tenths of the full volume while climbing";
}

// Pieces a scene or a template may lack: each is skipped, and the climb, the jump-off and the landing go on.
TEST_F(ClimberEffectsTest, AClimberOrLadderMissingAPieceStillClimbsJumpsOffAndLands) {
  struct Case {
    const char* missing;
    std::function<void()> remove;
    bool climbs;
    bool dust;
  } cases[] = {
      {"the landing effect templates", [] { SetFactoryPrefabFields("{_vfxSmoke: '', _vfxGroundCrack: ''}"); }, true,
       false},
      {"the sounds",
       [this] {
         sfx->_sfxWind = sfx->_sfxClimb = nullptr;
         sfx->_sfxLandings.clear();
       },
       true, true},
      {"the ladder's top marker",
       [this] { runtime->FindObject("LadderEntrance")->GetComponent<LadderZone>()->ladderTopMarker = nullptr; }, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Each row gets a fresh engine and player, so nothing removed for one row is missing in the
    // next. The removals capture `this` and read the members when called, so they act on the newly
    // built objects.
    TearDown();
    SetUp();
    c.remove();
    // The second round shows that the first left the character in a usable state.
    for (int round = 0; round < 2; ++round) {
      input->move = {0, 1};
      bool climbed = RunUntil([&] { return climb->IsClimbing(); }, 3);
      EXPECT_EQ(climbed, c.climbs);
      input->climb = 1;
      RunUntil([] { return false; }, 1);
      input->move = {0, 0};
      input->climb = 0;
      input->jump = true;
      runtime->Frame(1.0 / 60.0);
      EXPECT_TRUE(RunUntil([&] { return motor->IsGrounded() && !climb->IsClimbing(); }, 4));
      // Where no dust is expected, this waits the full four seconds and takes the false result as
      // the pass.
      EXPECT_EQ(RunUntil([&] { return vfx->LastSmoke() != nullptr; }, 4), c.dust);
      if (!c.climbs) {
        player->GetTransform().SetPosition({0, 0.05f, 0});  // back from the wall for the next try
        world->SyncTransforms();
      }
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
  }
}

}  // namespace game::test
