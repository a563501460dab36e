/*
 * Checks the footstep, jump and landing sounds and the landing dust of runners built from YAML.
 * Walk feeds input to one runner and steps the runtime; the tests then read the footstep state,
 * the number of active sounds or the spawned effect. One audio config serves all the sounds, so
 * they are told apart by when the count rises, not by clip.
 */
#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/scene/transform.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/climbing/characters/kc_character_sfx.h"
#include "game/climbing/characters/kc_character_vfx.h"
#include "tests/game/climbing/kc_fixture.h"

namespace game::test {

namespace {

/// A runner of the kinematic stack with its sounds and landing effect, on the controller's small world.
class KCEffectsTest : public KCTest {
 protected:
  // KCTest::SetUp calls this before it restarts the runtime, so the files exist when the new
  // runtime starts.
  void WriteContent() override {
    Write("config/audio/kc_step.yaml", "type: Ostrel.Audio.AudioConfig\n_clip: sounds/button_click\n");
    Write("templates/kc_dust.yaml", "name: Dust\nposition: [0, 0.5, 1]\n");
  }
  void SetUp() override {
    KCTest::SetUp();
    engine::AudioSettings audio;
    audio.output = engine::AudioSettings::Output::Silent;
    runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
    // Stands 20 units from the hero that the base fixture puts at the origin, so the two do not
    // touch.
    runner = &Runner("Runner", {20, 0, 0}, "Player");
    kcRunner = runner->GetComponent<CharacterKC>();
    sfx = runner->GetComponent<KCCharacterSfx>();
    vfx = runner->GetComponent<KCCharacterVfx>();
    Walk(glm::vec2(0), 5);
  }

  // `landings` is spliced in as YAML text, so "[]" builds a runner without landing sounds.
  engine::SceneObject& Runner(const std::string& name, glm::vec3 feet, const std::string& type,
                              const std::string& landings = "[config/audio/kc_step]") {
    engine::Data d = engine::Data::FromYaml("name: " + name + "\nposition: [" + std::to_string(feet.x) + ", " +
                                                std::to_string(feet.y) + ", " + std::to_string(feet.z) + R"(]
components:
  - {type: Engine.KinematicCharacterMotor}
  - {type: Game.CharacterKC, _motor: .}
  - {type: Game.Character, _motor: ., _controller: ., _type: )" +
                                                type + R"(}
  - {type: Game.KCCharacterSfx, _character: ., _sfxFootsteps: config/audio/kc_step, _sfxJumps: [config/audio/kc_step],
     _sfxLandings: )" + landings + R"(}
  - {type: Game.KCCharacterVfx, _character: ., _vfxLandings: [templates/kc_dust.yaml]}
)",
                                            "test");
    return engine::ContentLoader::Build(d, Active(), nullptr);
  }

  // Inputs are set again before every frame, but the jump goes into the first one only, so a long
  // walk holds one jump.
  void Walk(glm::vec2 stick, int frames, bool jump = false) {
    for (int i = 0; i < frames; ++i) {
      CharacterKCInputPlayer input;
      input.moveAxisRight = stick.x;
      input.moveAxisForward = stick.y;
      input.jumpDown = jump && i == 0;
      kcRunner->SetInputs(input);
      runtime->Frame(1.0 / 60.0);
    }
  }

  engine::SceneObject* runner = nullptr;
  CharacterKC* kcRunner = nullptr;
  KCCharacterSfx* sfx = nullptr;
  KCCharacterVfx* vfx = nullptr;
};

}  // namespace

TEST_F(KCEffectsTest, FootstepsAreHeardOnlyWhileWalkingFasterThanTheThreshold) {
  ASSERT_NE(sfx->FootstepsPlayer(), nullptr);
  EXPECT_FALSE(sfx->IsFootstepsHeard());
  struct Case {
    float stick;  // times the full speed of 4.5
    bool heard;
  };
  // The sticks give 0.45 and 0.9 units a second, so the threshold lies between them. Twenty frames
  // leave time to reach the speed, and the last case shows that stopping silences the steps again.
  for (Case c : {Case{0.1f, false}, Case{0.2f, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stick);
    Walk({0, c.stick}, 20);
    EXPECT_EQ(sfx->IsFootstepsHeard(), c.heard);
  }
  Walk({0, 1}, 20);
  ASSERT_TRUE(sfx->IsFootstepsHeard());
  Walk({0, 1}, 2, true);  // a jump silences them at once
  EXPECT_FALSE(sfx->IsFootstepsHeard());
  // Stopping is final: the player is dropped, and a further second of walking does not bring the
  // steps back.
  sfx->StopFootSteps();
  EXPECT_EQ(sfx->FootstepsPlayer(), nullptr);
  Walk({0, 1}, 60);
  EXPECT_FALSE(sfx->IsFootstepsHeard());
}

TEST_F(KCEffectsTest, EveryJumpPlaysTheJumpSound) {
  ostrel::AudioManager* sounds = ostrel::AudioManager::Instance();
  ASSERT_NE(sounds, nullptr);
  // The count may already include the footstep loop, so only the rise is checked.
  size_t before = sounds->ActiveCount();
  Walk({0, 0}, 1, true);
  EXPECT_EQ(sounds->ActiveCount(), before + 1);
}

TEST_F(KCEffectsTest, ALandingSoundPlaysForEveryRunnerThatHasOne) {
  ostrel::AudioManager* sounds = ostrel::AudioManager::Instance();
  ASSERT_NE(sounds, nullptr);
  struct Case {
    const char* type;
    const char* landings;
    size_t played;
  };
  int n = 0;
  // An Npc is heard landing just like a player; only the empty list keeps a runner quiet.
  for (Case c : {Case{"Player", "[config/audio/kc_step]", 1}, Case{"Npc", "[config/audio/kc_step]", 1},
                 Case{"Player", "[]", 0}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.landings);
    // Runners from earlier cases stay in the world, so each new one is placed 10 units further on,
    // at x -20, -30 and -40.
    engine::SceneObject& other = Runner("Other" + std::to_string(n), {-20.0f - 10 * n, 0, 0}, c.type, c.landings);
    ++n;
    // Without this frame the loop could start after the count is taken and be mistaken for a
    // landing sound.
    runtime->Frame(1.0 / 60.0);  // its footstep loop starts first
    size_t before = sounds->ActiveCount();
    other.GetComponent<KCCharacterSfx>()->PlayLanding();
    EXPECT_EQ(sounds->ActiveCount(), before + c.played);
  }
}

TEST_F(KCEffectsTest, TheLandingEffectFollowsTheSkinScaleAndSkipsComputerRunners) {
  engine::SceneObject& skinObject = Active().CreateObject("Skin");
  skinObject.GetTransform().SetLocalScale(glm::vec3(2));
  auto& skin = skinObject.AddComponent<Game::CharacterSkin>();
  // The skin is handed over directly, since no skin is loaded here. Its scale of 2 must reach both
  // the size of the dust and its offset.
  vfx->OnSkinLoaded(&skin);
  engine::SceneObject* dust = vfx->PlayLanding();
  ASSERT_NE(dust, nullptr);
  EXPECT_FLOAT_EQ(dust->GetTransform().LocalScale().x, 2);
  // The template's position is an offset in the runner's space: (0, 0.5, 1) doubled is (0, 1, 2),
  // then taken to world space.
  glm::vec3 expected = runner->GetTransform().TransformPoint(glm::vec3(0, 0.5f, 1) * 2.0f);
  EXPECT_NEAR(glm::distance(dust->GetTransform().Position(), expected), 0, 1e-4f);

  // Built with the same dust template as the player, so the missing effect comes from the type
  // alone.
  engine::SceneObject& npc = Runner("Npc", {30, 0, 0}, "Npc");
  EXPECT_EQ(npc.GetComponent<KCCharacterVfx>()->PlayLanding(), nullptr);
}

}  // namespace game::test
