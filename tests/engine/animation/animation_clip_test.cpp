#include "engine/animation/animation_clip.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine::test {

class AnimationClipTest : public AnimationTest {};

TEST_F(AnimationClipTest, CurvesPassThroughTheirKeysAndLoopsJoinWithoutASeam) {
  Write("animations/c.yaml",
        "length: 1\nloop: true\ntracks:\n"
        "  - {path: A, rotation: [[0, 0, 0, 0], [0.25, 40, 0, 0], [0.5, 0, 0, 0], [0.75, -40, 0, 0]]}\n"
        "  - {path: B, interpolation: step, position: [[0, 1], [0.5, 2]]}\n"
        "  - {path: C, interpolation: linear, scale: [[0.2, 1, 1, 1], [0.6, 3, 3, 3]]}\n");
  Ref<AnimationClip> clip = AnimationClip::Load("animations/c");
  ASSERT_TRUE(clip);
  const AnimationTrack& a = clip->Tracks()[0];
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f})
    EXPECT_NEAR(a.rotation.Evaluate(t, a.interpolation).x, t == 0.25f ? 40 : t == 0.75f ? -40 : 0, 1e-4) << t;
  // The curve closes on itself: just before the end it runs into the first key with the same slope.
  float before = a.rotation.Evaluate(0.999f, a.interpolation).x, after = a.rotation.Evaluate(0.001f, a.interpolation).x;
  EXPECT_NEAR(before, -after, 1e-3);
  EXPECT_GT(after, 0);
  const AnimationTrack& b = clip->Tracks()[1];
  EXPECT_FLOAT_EQ(b.position.Evaluate(0.49f, b.interpolation).x, 1);
  EXPECT_FLOAT_EQ(b.position.Evaluate(0.51f, b.interpolation).x, 2);
  // A loop whose keys start late wraps from its last key to its first across the end.
  const AnimationTrack& c = clip->Tracks()[2];
  EXPECT_NEAR(c.scale.Evaluate(0.4f, c.interpolation).x, 2, 1e-5);
  EXPECT_NEAR(c.scale.Evaluate(0.9f, c.interpolation).x, 2, 1e-5);  // halfway from 3 (0.6) to 1 (1.2)
  EXPECT_FLOAT_EQ(clip->LocalTime(2.25f), 0.25f);
  EXPECT_FLOAT_EQ(clip->LocalTime(-0.25f), 0.75f);
}

TEST_F(AnimationClipTest, BadKeysAreRefused) {
  const char* cases[] = {
      "tracks:\n  - {path: A, rotation: [[0.5, 1, 0, 0], [0.2, 0, 0, 0]]}\n",           // times go back
      "tracks:\n  - {path: A, rotation: [[0, 1, 0]]}\n",                                // three numbers
      "length: 0.5\ntracks:\n  - {path: A, rotation: [[0, 1, 0, 0], [1, 0, 0, 0]]}\n",  // past the end
      "tracks:\n  - {rotation: [[0, 1, 0, 0], [1, 0, 0, 0]]}\n",                        // no path
  };
  int i = 0;
  for (const char* text : cases) {
    std::string name = "animations/bad" + std::to_string(i++);
    Write(name + ".yaml", text);
    int errors = Log::ErrorCount();
    EXPECT_FALSE(AnimationClip::Load(name)) << text;
    EXPECT_EQ(Log::ErrorCount(), errors + 1) << text;
  }
  Log::ResetCounts();
}

}  // namespace engine::test
