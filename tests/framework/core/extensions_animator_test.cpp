/*
 * Looks up and plays animator states by the name of a clip, on a small rig whose states are called
 * after their clips.
 */
#include "framework/core/extensions_animator.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/animation_fixture.h"

namespace ostrel {
namespace {

class ExtensionsAnimatorTest : public engine::test::AnimationTest {
 protected:
  void SetUp() override {
    // The base sets up first, since the files below are written through its helper.
    AnimationTest::SetUp();
    // The three lengths differ, so a length of 2 can only come from wave. "other" gets a clip but
    // no state in the rig.
    Write("animations/rest.yaml", "length: 1\ntracks:\n  - {path: Arm, rotation: [[0, 0, 0, 0]]}\n");
    Write("animations/wave.yaml", "length: 2\ntracks:\n  - {path: Arm, rotation: [[0, 40, 0, 0]]}\n");
    Write("animations/other.yaml", "length: 3\ntracks:\n  - {path: Arm, rotation: [[0, 10, 0, 0]]}\n");
    Write("animations/rig.yaml",
          "layers:\n  - name: Base\n    defaultState: rest\n    states:\n"
          "      - {name: rest, clip: animations/rest}\n      - {name: wave, clip: animations/wave}\n");
  }
};

TEST_F(ExtensionsAnimatorTest, LengthAndPlayGoByTheClipsName) {
  engine::Animator& a = Play("rig");
  EXPECT_FLOAT_EQ(ExtensionsAnimator::GetLength(&a, "wave"), 2);
  EXPECT_FLOAT_EQ(ExtensionsAnimator::GetLength(&a, "Wave"), 0);  // exact names only
  EXPECT_FLOAT_EQ(ExtensionsAnimator::GetLength(nullptr, "wave"), 0);

  // A frame passes before the current state is read, here and after each Play.
  Frames(1);
  ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("rest"));
  EXPECT_TRUE(ExtensionsAnimator::Play(a, *engine::AnimationClip::Load("animations/wave")));
  Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("wave"));
  // A clip that no state is named after changes nothing.
  EXPECT_FALSE(ExtensionsAnimator::Play(a, *engine::AnimationClip::Load("animations/other")));
  Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("wave"));
}

}  // namespace
}  // namespace ostrel
