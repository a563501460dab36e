/*
 * Exercises collect effects, prefab pools and animation sequences through a stepped runtime.
 * CCollectHelper::Spawn turns an amount into a number of items and flies them to the receiver on
 * top of the stack for that configuration; the receiver then reports each arrival, while the
 * caller's callback marks the end of the effect. An AnimationSequence builds its engine sequence
 * from YAML steps, either through its enable action or when sequence() is first asked for.
 * Building already moves the targets to their end state, so start values must be read before it.
 * Handlers capture shared pointers because the objects that hold them outlive the test bodies.
 */
#include <memory>

#include "engine/content/asset.h"
#include "engine/content/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/core/pool_prefab.h"
#include "framework/presentation/collect/c_collect.h"
#include "framework/presentation/collect/c_collect_config.h"
#include "framework/presentation/tween/animation_sequence.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using EffectsTest = PresentationTest;

namespace {
/// A configuration read from YAML the way the asset loader reads it.
template <class Config = CCollectConfig>
std::unique_ptr<Config> CollectConfig(const std::string& yaml) {
  // The template lets a test read into a derived type; the fields are still those registered for
  // CCollectConfig, so CheckedConfig needs no registration of its own.
  auto config = std::make_unique<Config>();
  // These configurations are plain values, so a reference in the text is an error of the test and
  // fails at once.
  struct NoRefs : engine::ReadContext {
    engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
      path.Fail(field, "no references here");
    }
  } context;
  engine::TypeRegistry::Of<CCollectConfig>().ReadFields(*config, engine::Data::FromYaml(yaml, "test"), context);
  return config;
}
/// A configuration whose after-load check a test can run.
struct CheckedConfig : CCollectConfig {
  using CCollectConfig::OnLoaded;
};
}  // namespace

// The counts lie on straight lines between the given points and are then rounded. 5 gives 1 + 4 *
// 4 / 9 = 2.78, so 3; 55 is halfway between 10 and 100 and gives 12.5, a tie that goes to the even
// 12. Amounts above the last point stay at 20, and those below the first give 0.
TEST(CollectCountTest, TheCountCurveInterpolatesAndRoundsHalvesToEven) {
  auto config = CollectConfig("{_spawnCountInput: [1, 10, 100], _spawnCountOutput: [1, 5, 20]}");
  const int cases[][2] = {{0, 0}, {1, 1}, {5, 3}, {10, 5}, {55, 12}, {100, 20}, {1000, 20}, {-3, 0}};
  for (const auto& c : cases) EXPECT_EQ(config->GetSpawnCount(c[0]), c[1]) << c[0];
  // Without any points there is no curve, and the count is 0.
  EXPECT_EQ(CollectConfig("{}")->GetSpawnCount(5), 0);
}

TEST(CollectConfigTest, ABezierPathIsAcceptedOnlyWithTwoPoints) {
  // The second text is only a flag: empty means the configuration must be refused.
  const char* paths[][2] = {{"[[0, 1, 0], [1, 1, 0]]", "ok"}, {"[[0, 1, 0]]", ""}, {"[]", ""}};
  for (const auto& p : paths) {
    auto config = CollectConfig<CheckedConfig>(
        std::string("{_steps: [{type: Ostrel.CCollectStepActionMovePath, _journey: Return, "
                    "_pathType: CubicBezier, _points: ") +
        p[0] + "}]}");
    if (*p[1]) {
      EXPECT_NO_THROW(config->OnLoaded()) << p[0];
    } else {
      // The wrong number of points surfaces in the check after loading, before any effect could
      // use the path.
      EXPECT_THROW(config->OnLoaded(), engine::ContentError) << p[0];
    }
  }
}

TEST_F(EffectsTest, ItemsFlyToTheLatestReceiverAndReportTheirShareOfAllFlights) {
  // Both receivers name the same configuration, so they share one stack. B comes later in the list
  // and ends up on top, which is why the items fly to B and A must hear nothing.
  engine::SceneObject& canvas = Build(R"(
name: UI
rect: {}
components: [{type: Engine.Canvas}]
children:
  - {name: A, rect: {anchoredPosition: [500, 300]}, components: [{type: Ostrel.CCollectDestination, _config: config/collect/coins}]}
  - {name: B, rect: {anchoredPosition: [-500, 300]}, components: [{type: Ostrel.CCollectDestination, _config: config/collect/coins}]}
)");
  auto* a = canvas.Find("A")->GetComponent<CCollectDestination>();
  auto* b = canvas.Find("B")->GetComponent<CCollectDestination>();
  auto fractions = std::make_shared<std::vector<float>>();
  auto begins = std::make_shared<std::vector<int>>();
  auto ends = std::make_shared<int>(0), done = std::make_shared<int>(0), toA = std::make_shared<int>(0);
  // The fraction is the share of arrived items among all those expected at that moment, over both
  // spawns.
  b->eventReturn.Add([fractions](float f) { fractions->push_back(f); });
  b->eventReturnBegin.Add([begins](int amount) { begins->push_back(amount); });
  b->eventReturnEnd.Add([ends] { ++*ends; });
  a->eventReturn.Add([toA](float) { ++*toA; });

  CCollectConfig* config = b->config();
  ASSERT_NE(config, nullptr);
  CCollectHelper::Spawn(config, 10, {640, 200, 0}, [done] { ++*done; });  // 5 items
  CCollectHelper::Spawn(config, 1, {640, 200, 0});                        // 1 item
  EXPECT_EQ(*begins, (std::vector<int>{10, 1}));                          // the amounts, not the item counts
  // Items of overlapping spawns are added up at the receiver: 5 + 1.
  EXPECT_EQ(b->returnExpect(), 6);
  Seconds(3);
  ASSERT_EQ(fractions->size(), 6u);
  // The first of six arrivals reports 1/6 and the last 6/6. Counted per spawn, the single item
  // would have reported 1 on its own.
  EXPECT_FLOAT_EQ((*fractions)[0], 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(fractions->back(), 1.0f);
  // The count returns to 0 after the last arrival, so a later spawn starts its fractions afresh.
  EXPECT_EQ(b->returnExpect(), 0);
  EXPECT_EQ(*toA, 0);
  // One end per spawn, not per item. The callback below ran once because only the first spawn was
  // given one.
  EXPECT_EQ(*ends, 2);
  EXPECT_EQ(*done, 1);
  EXPECT_EQ(canvas.Find("coins"), nullptr);  // the effect objects are gone
  EXPECT_EQ(engine::Log::ErrorCount(), 0);

  // Disabling A pops the top of the stack, whichever that is: B leaves it and items now go to A.
  canvas.Find("A")->SetActive(false);
  canvas.Find("A")->SetActive(true);
  EXPECT_EQ(CCollectDestinationHelper::Get(config), a);
}

TEST_F(EffectsTest, WithoutAReceiverTheCallbackRunsAtOnce) {
  auto config = CollectConfig("{_spawnCountInput: [1], _spawnCountOutput: [1]}");
  auto done = std::make_shared<int>(0);
  // No receiver is enabled for this configuration. The callback has to run inside this call, as no
  // frame is stepped before the check; a caller that waits for it would otherwise hang.
  CCollectHelper::Spawn(config.get(), 5, {0, 0, 0}, [done] { ++*done; });
  EXPECT_EQ(*done, 1);
}

TEST_F(EffectsTest, AnEffectWhoseReceiverDiesStillEndsAndCallsBack) {
  engine::SceneObject& canvas = Build(R"(
name: UI
rect: {}
components: [{type: Engine.Canvas}]
children:
  - {name: Bar, rect: {anchoredPosition: [-500, 300]}, components: [{type: Ostrel.CCollectDestination, _config: config/collect/coins}]}
)");
  auto* bar = canvas.Find("Bar")->GetComponent<CCollectDestination>();
  CCollectConfig* config = bar->config();
  auto done = std::make_shared<int>(0), arrivals = std::make_shared<int>(0);
  bar->eventReturn.Add([arrivals](float) { ++*arrivals; });
  CCollectHelper::Spawn(config, 100, {640, 200, 0}, [done] { ++*done; });  // 12 items over 0.25 s
  Frames(3);                                                               // some items are out
  EXPECT_GT(canvas.Find("coins")->ChildCount(), 0u);
  // The receiver disappears while items are in the air and others are still to come. From here on
  // there is nobody to report to, but the effect must still finish, remove its own object and call
  // back exactly once.
  runtime->Destroy(*canvas.Find("Bar"));  // the counter goes away mid-flight
  Seconds(3);
  EXPECT_EQ(*arrivals, 0);
  EXPECT_EQ(*done, 1);
  EXPECT_EQ(canvas.Find("coins"), nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// A released copy is switched off and kept, and the next Get hands out the same object. What
// matters is that the pool does not outlive its copies: they belong to a scene and die with it.
TEST_F(EffectsTest, PoolsReuseCopiesAndSceneChangesEmptyTheBarePools) {
  const char* prefab = "templates/ui/collect_coin.yaml";
  engine::SceneObject& first = PoolPrefabGlobal::Get(prefab);
  EXPECT_TRUE(first.ActiveSelf());
  engine::Ref<engine::SceneObject> firstRef(&first);
  PoolPrefabGlobal::Release(prefab, first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(&PoolPrefabGlobal::Get(prefab), &first);
  // Released again so that an idle copy is in the pool when the scene changes.
  PoolPrefabGlobal::Release(prefab, first);

  // A scene change empties the bare pool; its idle copy died with the scene and is never handed out.
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  Frames(1);
  // The reference notices the death of its object, which the plain reference taken above cannot
  // do.
  EXPECT_TRUE(firstRef.IsNone());
  EXPECT_EQ(PoolPrefabGlobal::GetPool(prefab).CountInactive(), 0u);
  engine::SceneObject& next = PoolPrefabGlobal::Get(prefab);
  // Compared by id, as the new copy may occupy the memory of the dead one.
  EXPECT_NE(next.Id(), firstRef.Id());
  // The new copy must live in the scene loaded just now, not in the one that was replaced.
  EXPECT_EQ(next.GetScene(), &runtime->ActiveScene());
}

TEST_F(EffectsTest, RelativeStepsChainAndTheTargetShowsTheEndUntilPlayed) {
  engine::SceneObject& o = Build(R"(
name: Mover
components:
  - type: Ostrel.AnimationSequence
    _actionOnEnable: 0
    _steps:
      - {type: Ostrel.AnimationSequenceStepTransformMove, _value: [0, 100, 0], _duration: 0.5}
      - {type: Ostrel.AnimationSequenceStepTransformMove, _value: [100, 0, 0], _duration: 0.5}
)");
  auto* animation = o.GetComponent<AnimationSequence>();
  EXPECT_FALSE(animation->IsBuilt());  // no enable action: nothing built, and Play does nothing
  // Play acts on a sequence that exists and does not build one, so the position stays at the
  // origin.
  animation->Play();
  EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(0));
  // Asking for the sequence builds it, and from here on it plays as time is stepped.
  engine::Sequence sequence = animation->sequence();
  EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(100, 100, 0));  // the end state until it plays
  Seconds(0.5);
  EXPECT_NEAR(o.GetTransform().LocalPosition().y, 100, 1);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0, 1);  // the second step starts where the first ends
  // Past the total of 1 s, with a little slack for the last frame.
  Seconds(0.6);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 100, 0.5);
  EXPECT_FALSE(sequence.IsAlive());  // auto-killed once complete
}

// For a speed-based step _duration is read as a speed in units per second, and the real time is
// the distance divided by it. The position is absolute here, so the distance is the 50 units from
// the origin.
TEST_F(EffectsTest, ASpeedBasedStepTakesItsTimeFromTheDistance) {
  engine::SceneObject& o = Build(R"(
name: Mover
components:
  - type: Ostrel.AnimationSequence
    _actionOnEnable: 2
    _actionOnDisable: 6
    _steps:
      - {type: Ostrel.AnimationSequenceStepTransformMove, _relative: false, _isSpeedBased: true, _value: [0, 50, 0],
         _duration: 100}
)");
  auto* animation = o.GetComponent<AnimationSequence>();
  engine::Sequence first = animation->sequence();
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);  // 50 units at 100 a second
  o.SetActive(false);                       // Pause, then Kill
  EXPECT_FALSE(first.IsAlive());
  o.SetActive(true);  // the next enable builds a new one
  EXPECT_TRUE(animation->sequence().IsAlive());
  // The generation tells the new sequence from the killed one even if both were to use the same
  // storage.
  EXPECT_NE(animation->sequence().Generation(), first.Generation());
}

}  // namespace ostrel::test

namespace ostrel::test {

// The sprite step finds its target in the Image on the world canvas, so both colour steps tint the
// same component one after the other: white to red, then red to blue.
TEST_F(EffectsTest, ColourStepsTintTheGraphicOrTheWorldSpriteAndSkipAMissingTarget) {
  engine::SceneObject& o = Build(R"(
name: Sign
rect: {sizeDelta: [100, 100]}
components:
  - {type: Engine.Canvas, renderMode: World}
  - {type: Engine.Image, color: "#FFFFFF"}
  - type: Ostrel.AnimationSequence
    _steps:
      - {type: Ostrel.AnimationSequenceStepSpriteRenderer, _relative: false, _value: [1, 0, 0, 1], _duration: 0.5}
      - {type: Ostrel.AnimationSequenceStepTransformMove, _isSelf: false, _value: [0, 5, 0]}
      - {type: Ostrel.AnimationSequenceStepGraphicColor, _relative: false, _value: [0, 0, 1, 1], _duration: 0.5}
)");
  auto* animation = o.GetComponent<AnimationSequence>();
  auto* image = o.GetComponent<engine::Image>();
  engine::Sequence sequence = animation->sequence();  // the move without an owner is left out, not a failure
  // Two colour steps of 0.5 s each; the skipped move adds no time of its own.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  EXPECT_EQ(image->GetColor().Vec(), glm::vec4(0, 0, 1, 1));  // the end state until it plays
  Seconds(0.5);
  // At 0.5 s the first tint has just finished, so the image is red although the sequence as a
  // whole ends in blue.
  EXPECT_NEAR(image->GetColor().r, 1, 0.02f);  // the sprite step ran first, from white to red
  EXPECT_NEAR(image->GetColor().g, 0, 0.02f);
  Seconds(0.6);
  EXPECT_NEAR(image->GetColor().b, 1, 0.02f);
  EXPECT_NEAR(image->GetColor().r, 0, 0.02f);
}

// Each reset tween remembers the value its target had when the tween was made. The steps then
// shift the panel to their end state, and one frame of the resets has to bring back opacity,
// colour, position, scale and rotation.
TEST_F(EffectsTest, AResetTweenPutsEachKindBackToWhereItWasWhenMade) {
  engine::SceneObject& o = Build(R"(
name: Panel
rect: {anchoredPosition: [10, 20], sizeDelta: [100, 100]}
scale: [2, 2, 2]
components:
  - {type: Engine.CanvasGroup, alpha: 0.5}
  - {type: Engine.Image, color: "#FF0000"}
  - type: Ostrel.AnimationSequence
    _steps:
      - {type: Ostrel.AnimationSequenceStepCanvasGroup, _alpha: 0.25}
      - {type: Ostrel.AnimationSequenceStepGraphicColor, _relative: false, _value: [0, 1, 0, 1]}
      - {type: Ostrel.AnimationSequenceStepRectTransformAnchorPos, _value: [5, 5, 0]}
      - {type: Ostrel.AnimationSequenceStepTransformScale, _value: [1, 1, 1]}
      - {type: Ostrel.AnimationSequenceStepTransformRotate, _value: [0, 0, 30]}
)");
  auto* animation = o.GetComponent<AnimationSequence>();
  auto* rect = o.GetTransform().AsRect();
  auto* group = o.GetComponent<engine::CanvasGroup>();
  auto* image = o.GetComponent<engine::Image>();
  // Reset tweens of each kind on the sequence's own object, taken before the steps move it to their end state.
  AnimationSequenceStepCanvasGroup fade;
  AnimationSequenceStepGraphicColor tint;
  AnimationSequenceStepRectTransformAnchorPos anchor;
  AnimationSequenceStepTransformScale scale;
  AnimationSequenceStepTransformRotate rotate;
  // Tweens rather than steps are kept, and they run later, when frames are stepped.
  std::vector<engine::Tween> resets;
  for (AnimationSequenceStepAction* step :
       std::initializer_list<AnimationSequenceStepAction*>{&fade, &tint, &anchor, &scale, &rotate})
    resets.push_back(step->GetResetTween(*animation));
  // Building applies the end state. The pause keeps the sequence from writing its own values over
  // the resets in the next frame.
  animation->sequence().Pause();
  // The fade is relative unless told otherwise: 0.5 + 0.25. The anchor likewise goes from (10, 20)
  // to (15, 25).
  EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(15, 25));
  for (engine::Tween& reset : resets) {
    ASSERT_TRUE(reset);
    // With no duration the whole change happens in a single update, so one frame is enough below.
    EXPECT_FLOAT_EQ(reset.Duration(), 0);
  }
  Frames(1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  EXPECT_EQ(image->GetColor().Vec(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2));
  EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 0, 0.01f);
}

// An appended step starts where the previous one ends, here after the interval at 0.5 s. An
// inserted step starts at its own time, 0.2 s, although it is last in the list.
TEST_F(EffectsTest, CallbacksRunWhereTheyAreAppendedOrInsertedAndIntervalsWait) {
  engine::SceneObject& o = Build(R"(
name: Timeline
components:
  - type: Ostrel.AnimationSequence
    _actionOnEnable: 2
    _steps:
      - {type: Ostrel.AnimationSequenceStepInterval, _duration: 0.5}
      - {type: Ostrel.AnimationSequenceStepCallback}
      - {type: Ostrel.AnimationSequenceStepCallback, _isInserted: true, _insertTime: 0.2}
)");
  auto* animation = o.GetComponent<AnimationSequence>();
  auto calls = std::make_shared<std::vector<std::string>>();
  // A cast to a reference throws when the step has another type, so a changed order of steps fails
  // here instead of further down.
  auto& appended = dynamic_cast<AnimationSequenceStepCallback&>(*animation->steps()[1]);
  auto& inserted = dynamic_cast<AnimationSequenceStepCallback&>(*animation->steps()[2]);
  // Added after the build, so the step has to call its event when its time comes and not rely on
  // handlers known earlier.
  appended.callback().Add([calls] { calls->push_back("end"); });
  inserted.callback().Add([calls] { calls->push_back("at 0.2"); });
  EXPECT_EQ(appended.displayName(), "Callback");
  // 0.3 s lies between the two callbacks, and the 0.6 s reached below lies past both.
  Seconds(0.3);
  EXPECT_EQ(*calls, std::vector<std::string>{"at 0.2"});
  Seconds(0.3);
  EXPECT_EQ(*calls, (std::vector<std::string>{"at 0.2", "end"}));
}

// At 100 units a second the duration is the measured distance divided by 100, which makes it show
// what each kind of step measures. The relative move gives sqrt(30^2 + 50^2) = 58.31 units, so
// 0.5831 s. The fade covers 0.5, so 0.005 s, and the scale 2, so 0.02 s. The rotation takes the
// angle between the vectors (0, 30, 0) and (30, 0, 0), which is 90 degrees and thus 0.9 s, not the
// 30 degrees of the turn.
TEST_F(EffectsTest, SpeedBasedStepsMeasureFromTheConfiguredValueToTheCurrentOne) {
  struct Case {
    const char* place;  // the object's transform line
    const char* extra;  // another component, or none
    const char* step;   // run at 100 units a second
    float seconds;
  };
  const Case cases[] = {
      // Only z differs: the anchored 3D distance is planar.
      {"rect: {anchoredPosition: [0, 0]}", "", "AnimationSequenceStepRectTransformAnchorPos3D, _value: [0, 0, 40]", 0},
      // Relative: from the value (0, 50) to where the object stands (30, 0), not the offset's length of 50.
      {"position: [30, 0, 0]", "", "AnimationSequenceStepTransformMove, _value: [0, 50, 0]", 0.5831f},
      {"position: [0, 0, 0]", "{type: Engine.CanvasGroup, alpha: 0.5}",
       "AnimationSequenceStepCanvasGroup, _relative: false, _alpha: 1", 0.005f},
      {"position: [0, 0, 0]", "", "AnimationSequenceStepTransformScale, _relative: false, _value: [3, 1, 1]", 0.02f},
      // Degrees between the value and the current Euler angles taken as plain vectors; none against zero angles.
      {"rotation: [30, 0, 0]", "", "AnimationSequenceStepTransformRotate, _value: [0, 30, 0]", 0.9f},
      {"rotation: [0, 0, 0]", "", "AnimationSequenceStepTransformRotate, _value: [0, 30, 0]", 0},
  };
  for (const Case& c : cases) {
    std::string yaml = std::string("name: Target\n") + c.place + "\ncomponents:\n";
    // Skipped when there is no extra component, as the line would otherwise become an empty entry
    // in the list.
    if (*c.extra) yaml += std::string("  - ") + c.extra + "\n";
    // The step text opens the braces with its type and value; the shared speed settings are added
    // after it and close them.
    yaml += std::string("  - {type: Ostrel.AnimationSequence, _steps: [{type: Ostrel.") + c.step +
            ", _isSpeedBased: true, _duration: 100}]}\n";
    engine::SceneObject& o = Build(yaml);
    // The tolerance is well below the smallest nonzero duration, 0.005 s, so a step that wrongly
    // measured nothing would still be noticed.
    EXPECT_NEAR(o.GetComponent<AnimationSequence>()->sequence().Duration(), c.seconds, 1e-3f) << c.step;
  }
}

}  // namespace ostrel::test
