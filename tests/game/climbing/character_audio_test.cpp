/*
 * Checks how surface names map to surface types, how a character's audio controller works out step
 * intervals and volumes, and how the detector picks the surface underfoot. The name tests call
 * static functions directly, while the others mostly build a controller through Make() and read
 * results without running a frame. A test that needs physics or audio therefore adds that module
 * itself, before the first call that depends on it.
 */
#include "game/climbing/audio/character_audio_controller.h"

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/climbing/audio/character_audio_factory.h"
#include "game/climbing/audio/surface_detector.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

using Surface = CharacterAudioFactory::SurfaceType;

TEST(SurfaceNames, TagsMatchExactlyInAnyCaseAndMaterialsByTheFirstKeyword) {
  // isTag picks the lookup under test. The surface is compared only when found is true, so the
  // Concrete in the rows that find nothing is never checked.
  struct Case {
    const char* text;
    bool isTag;
    bool found;
    Surface surface;
  } cases[] = {
      {"WoodEN", true, true, Surface::Wood},
      {"Brick", true, true, Surface::Concrete},
      {"sand", true, true, Surface::Grass},
      {"metallic", true, true, Surface::Metal},
      {"woodfloor", true, false, Surface::Concrete},  // a tag must match exactly
      {"OldMetalPlate", false, true, Surface::Metal},
      {"StoneWood", false, true, Surface::Concrete},
      {"models/world/grass_tile", false, true, Surface::Grass},
      {"Plastic", false, false, Surface::Concrete},
  };
  for (const Case& c : cases) {
    Surface out = Surface::Concrete;
    bool found =
        c.isTag ? SurfaceDetector::SurfaceFromTag(c.text, out) : SurfaceDetector::SurfaceFromMaterial(c.text, out);
    EXPECT_EQ(found, c.found) << c.text;
    if (c.found) EXPECT_EQ(out, c.surface) << c.text;
  }
}

class CharacterAudioTest : public engine::test::EngineTest {
 protected:
  CharacterAudioController& Make() {
    engine::SceneObject& o = Active().CreateObject("Climber");
    auto& audio = o.AddComponent<CharacterAudioController>();
    engine::Log::ResetCounts();  // no climb controller here: its error is expected
    return audio;
  }
};

TEST_F(CharacterAudioTest, StepsQuickenWithSpeedAndTheWindSwellsWithTheFall) {
  CharacterAudioController& audio = Make();
  // The three points lie on a straight line from 0.6 at speed 0 to 0.3 at speed 1: at 0.5 it is
  // 0.6 - 0.5 * 0.3 = 0.45.
  EXPECT_FLOAT_EQ(audio.FootstepInterval(0.5f), 0.45f);
  EXPECT_FLOAT_EQ(audio.FootstepInterval(1), 0.3f);
  EXPECT_FLOAT_EQ(audio.FootstepInterval(0), 0.6f);
  // The wind is silent down to -8 and full 20 further on: -18 gives 10 / 20 = 0.5, and -60 is held
  // at 1. At -28 the ramp is complete, so the 0.5 expected there comes from the set volume.
  EXPECT_FLOAT_EQ(audio.WindTargetVolume(-8), 0);
  EXPECT_FLOAT_EQ(audio.WindTargetVolume(-18), 0.5f);
  EXPECT_FLOAT_EQ(audio.WindTargetVolume(-60), 1);
  audio.SetWindVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.WindTargetVolume(-28), 0.5f);
}

TEST_F(CharacterAudioTest, SettersClampAndKeepTheIntervalsApart) {
  CharacterAudioController& audio = Make();
  audio.SetFootstepVolume(3);
  audio.SetClimbVolume(-1);
  EXPECT_FLOAT_EQ(audio.footstepVolume, 1);
  EXPECT_FLOAT_EQ(audio.climbVolume, 0);
  audio.SetFootstepInterval(0.02f, 0.05f);
  EXPECT_FLOAT_EQ(audio.minFootstepInterval, 0.1f);
  EXPECT_FLOAT_EQ(audio.maxFootstepInterval, 0.2f);
}

TEST_F(CharacterAudioTest, ASetNeverRepeatsASoundAndASingleSoundAlwaysPlays) {
  // With one sound the last index has to be allowed again, as there is no other; an empty set
  // gives -1 instead of an index.
  EXPECT_EQ(CharacterAudioController::PickIndex(1, 0), 0);
  EXPECT_EQ(CharacterAudioController::PickIndex(0, -1), -1);
  int last = -1;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    int next = CharacterAudioController::PickIndex(3, last);
    ASSERT_NE(next, last);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 3);
    seen.insert(next);
    last = next;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CharacterAudioTest, TheDetectorReadsTheMarkerThenTheTagAndAddsItselfWhenMissing) {
  runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
  engine::SceneObject& floor = Active().CreateObject("Floor");
  // A box 1 high centred at -0.5 has its top at y = 0, so the detection offset of 0.2 lies just
  // above it.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  floor.SetTag("Wooden");
  CharacterAudioController& audio = Make();
  auto* detector = audio.GetComponent<SurfaceDetector>();
  ASSERT_NE(detector, nullptr);
  detector->detectionOffset = {0, 0.2f, 0};
  // No frame runs in this test, so the placed floor is handed to the physics world here, before
  // the detector looks for it.
  engine::Engine().FindModule<engine::PhysicsWorld>()->SyncTransforms();
  detector->ForceDetectSurface();
  EXPECT_EQ(detector->CurrentSurfaceType(), Surface::Wood);
  // The tag stays on the floor, so Metal can only come from the marker taking precedence over it.
  floor.AddComponent<SurfaceTypeComponent>().SetSurfaceType(Surface::Metal);
  detector->ForceDetectSurface();
  EXPECT_EQ(detector->CurrentSurfaceType(), Surface::Metal);
  audio.GetTransform().SetPosition({0, 5, 0});  // nothing within reach: the default
  detector->ForceDetectSurface();
  EXPECT_EQ(detector->CurrentSurfaceType(), detector->defaultSurfaceType);
}

TEST_F(CharacterAudioTest, TheShippedFactoryHasASetForEverySurface) {
  engine::AudioSettings silent;
  silent.output = engine::AudioSettings::Output::Silent;
  runtime->AddModule(std::make_unique<engine::AudioSystem>(silent));
  for (Surface s : {Surface::Concrete, Surface::Grass, Surface::Wood, Surface::Metal})
    EXPECT_FALSE(CharacterAudioFactory::GetFootstepSounds(s).empty()) << static_cast<int>(s);
  // The addresses are compared: a value outside the enum must return the concrete set itself, not
  // an equal copy.
  EXPECT_EQ(&CharacterAudioFactory::GetFootstepSounds(static_cast<Surface>(9)),
            &CharacterAudioFactory::FootstepConcrete());
  EXPECT_TRUE(CharacterAudioFactory::JumpSound());
}

}  // namespace game::test
