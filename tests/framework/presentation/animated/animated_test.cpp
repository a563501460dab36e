/*
 * Runs the animated presentation components on a stepped runtime and reads the effect they have on
 * the engine components beside them. Each test builds its object from YAML, moves time on with
 * Frames or Seconds where the effect needs time, then checks sprites, enabled flags, scroll
 * positions or transforms. Enabling an object is itself a trigger: it restarts a frame animation
 * and resets a scroll view.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "framework/presentation/animated/billboards.h"
#include "framework/presentation/animated/frame_animators.h"
#include "framework/presentation/animated/ui_layout_helpers.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using AnimatedTest = PresentationTest;

namespace {
const char* kTenFrames = R"(
name: Anim
rect: {}
components:
  - {type: Engine.Image}
  - type: Ostrel.UIImageAnimated
    _fps: 30
    _frames: [f0.svg, f1.svg, f2.svg, f3.svg, f4.svg, f5.svg, f6.svg, f7.svg, f8.svg, f9.svg]
)";
}  // namespace

TEST_F(AnimatedTest, TenFramesAtThirtyFpsRunAThirdOfASecondAndTellEachFrame) {
  engine::SceneObject& object = Build(kTenFrames, &BuildStage());
  auto* animated = object.GetComponent<UIImageAnimated>();
  // The handlers share ownership of their results, since the object and its handlers outlive the
  // locals of this body.
  auto seen = std::make_shared<std::vector<std::pair<int, int>>>();
  auto stops = std::make_shared<int>(0);
  animated->OnAnimated.Add([seen](int frame, int count) { seen->emplace_back(frame, count); });
  animated->OnStop.Add([stops] { ++*stops; });
  EXPECT_NEAR(animated->sequence().Duration(), 1.0f / 3.0f, 1e-5f);
  // Longer than the run of 10 / 30 s, so an animation that looped would report more than ten
  // frames.
  Seconds(0.5);
  ASSERT_EQ(seen->size(), 10u);
  // The reported frame number starts at 1, although the sprites are listed from 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ((*seen)[i], std::make_pair(i + 1, 10));
  EXPECT_EQ(*stops, 1);
  EXPECT_EQ(object.GetComponent<engine::Image>()->SpritePath(), "f9.svg");
}

TEST_F(AnimatedTest, ReEnablingRestartsAtTheFirstFrameAndPlayReverseHidesAtTheStart) {
  engine::SceneObject& object = Build(kTenFrames, &BuildStage());
  auto* image = object.GetComponent<engine::Image>();
  Frames(8);  // about frame 4
  // Switched off in the middle of the run: the progress made so far must not carry over to the
  // next enable.
  object.SetActive(false);
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(image->SpritePath(), "f0.svg");
  Seconds(0.5);
  object.GetComponent<UIImageAnimated>()->PlayReverse();
  // Far enough to have left the last sprite, but short of the start, where the object hides
  // itself.
  Frames(6);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_NE(image->SpritePath(), "f9.svg");
  Seconds(0.5);
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(AnimatedTest, ALayoutWaitingNoFramesIsOffAgainInTheSameCall) {
  engine::SceneObject& object = Build(R"(
name: Row
rect: {}
components: [{type: Engine.HorizontalLayoutGroup}, {type: Ostrel.UILayoutOptimize, _waitForFrameCount: 0}]
)",
                                      &BuildStage());
  auto* group = object.GetComponent<engine::LayoutGroup>();
  // No frame has been stepped since the build, so the group must already be off through the enable
  // alone.
  EXPECT_FALSE(group->IsEnabled());
  object.GetComponent<UILayoutOptimize>()->HandleOptimize();
  EXPECT_FALSE(group->IsEnabled());
}

TEST_F(AnimatedTest, AScrollViewGoesBackToItsTopOrItsLeftWhenEnabled) {
  for (const bool vertical : {true, false}) {
    const std::string axes = vertical ? "horizontal: false, vertical: true" : "horizontal: true, vertical: false";
    engine::SceneObject& list = Build(R"(
name: List
rect: {sizeDelta: [200, 200]}
components:
  - {type: Engine.ScrollRect, content: List/Viewport/Content, viewport: List/Viewport, )" +
                                          axes + R"(}
  - {type: Ostrel.UIScrollViewRestore}
children:
  - name: Viewport
    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
    children:
      - {name: Content, rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [800, 800]}}
)",
                                      &BuildStage());
    auto* scroll = list.GetComponent<engine::ScrollRect>();
    Frames(1);
    // The middle differs from both ends, so the check cannot pass without a real reset. The
    // content of 800 in a viewport of 200 leaves 600 to scroll.
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    list.SetActive(false);
    list.SetActive(true);
    // A normalized vertical position of 1 is the top of the content; the horizontal list is
    // expected to read 0.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), vertical ? 1.0f : 0.0f, 1e-4f) << vertical;
    // The next pass builds another object called List and finds its content by that path, so this
    // one must be gone first, which takes a frame.
    runtime->Destroy(list);
    Frames(1);
  }
}

TEST_F(AnimatedTest, BillboardsFaceTheCameraUnlessItIsOnTheirAxisOrMissing) {
  Build("name: Cam\ntag: MainCamera\nposition: [0, 10, 0]\ncomponents: [{type: Engine.Camera}]");
  engine::SceneObject& below = Build("name: Below\ncomponents: [{type: Ostrel.LookAtCamera, _direction: Y}]");
  engine::SceneObject& aside = Build("name: Aside\nposition: [0, 10, 5]\ncomponents: [{type: Ostrel.LookAtCamera}]");
  Frames(2);
  // The camera stands straight above on the Y axis, so no turn about that axis can face it and the
  // rotation stays the identity (w comes first).
  EXPECT_EQ(below.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
  // Forward points away from the camera.
  EXPECT_NEAR(glm::distance(aside.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0, 1e-4f);

  // Without a main camera the billboard has nothing to turn to and must keep its rotation.
  runtime->Destroy(*Active().Find("Cam"));
  Frames(1);
  engine::SceneObject& lonely = Build("name: Lonely\nposition: [3, 0, 0]\ncomponents: [{type: Ostrel.UILookAtCamera}]");
  Frames(2);
  EXPECT_EQ(lonely.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(AnimatedTest, AnOscillatorSwingsOneUnitUpAndDownOncePerSecond) {
  engine::SceneObject& object = Build("name: Bob\nposition: [0, 5, 0]\ncomponents: [{type: Ostrel.Oscillator}]");
  Frames(1);
  // The loop is measured in fixed time and covers one whole period, so both extremes are passed.
  const double start = runtime->GetTime().fixedTime;
  // Both starting values lie outside the swing from 4 to 6, so the first sample replaces them.
  float top = -100, bottom = 100;
  while (runtime->GetTime().fixedTime - start < 1.0) {
    Frames(1);
    top = std::max(top, object.GetTransform().Position().y);
    bottom = std::min(bottom, object.GetTransform().Position().y);
  }
  EXPECT_NEAR(top, 6, 0.02f);
  EXPECT_NEAR(bottom, 4, 0.02f);
}

}  // namespace ostrel::test
