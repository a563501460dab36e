/*
 * Checks world objects that act by themselves over time (delayed removal, respawning, effect
 * clean-up) and the camera fits. Most timing checks look shortly before and shortly after the
 * expected moment, so a changed delay or default shows up as a failure. Objects about to be
 * destroyed are watched through engine::Ref, which turns false instead of dangling. The camera
 * tests compare the result with values worked out from the view geometry, and also cover animated
 * fits and what happens when their component goes away.
 */
#include "framework/presentation/world/self_managing_objects.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/world/camera_fitting.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using SelfManagingTest = PresentationTest;

TEST_F(SelfManagingTest, AutoDestructRunsOnRealTimeEvenWhenTheGameIsPaused) {
  engine::SceneObject& object = Build("name: Boom\ncomponents: [{type: Ostrel.AutoDestructObject, _delay: 2}]");
  auto raised = std::make_shared<int>(0);
  object.GetComponent<AutoDestructObject>()->eventDestruct.Add([raised] { ++*raised; });
  engine::Ref<engine::SceneObject> ref(&object);
  runtime->GetTime().timeScale = 0;
  // With the game clock stopped, only real time can carry the object past its 2 s delay, somewhere
  // between 1.9 s and 2.1 s.
  Seconds(1.9);
  EXPECT_TRUE(ref);
  Seconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(*raised, 1);
}

TEST_F(SelfManagingTest, DeactivateOnlyRestartsTheFullDelayAtEachEnable) {
  engine::SceneObject& object =
      Build("name: Blink\ncomponents: [{type: Ostrel.AutoDestructObject, _delay: 1, _deactiveOnly: true}]");
  Seconds(1.1);
  EXPECT_FALSE(object.ActiveSelf());
  // Re-enabling starts a new 1 s delay. If the time already spent still counted, the object would
  // be off again before the 0.9 s check.
  object.SetActive(true);
  Seconds(0.9);
  EXPECT_TRUE(object.ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(SelfManagingTest, TheSpawnerReplacesAGoneItemAfterItsSpawnTime) {
  engine::SceneObject& spawner = Build(R"(
name: Spawner
position: [3, 1, 2]
components: [{type: Ostrel.AutoSpawnObject, _template: templates/gallery/trophy_drop.yaml}]
)");
  auto* spawn = spawner.GetComponent<AutoSpawnObject>();
  // The first item exists as soon as the spawner is built, with no spawn time to wait for.
  ASSERT_NE(spawn->currentItem(), nullptr);
  EXPECT_EQ(spawn->currentItem()->GetTransform().Position(), glm::vec3(3, 1, 2));
  runtime->Destroy(*spawn->currentItem());
  // The wait runs from the loss of the item. The scene sets no _spawnTime, so the component's
  // default must fall between 3.9 s and 4.1 s.
  Seconds(3.9);
  EXPECT_EQ(spawn->currentItem(), nullptr);
  Seconds(0.2);
  EXPECT_NE(spawn->currentItem(), nullptr);
}

TEST_F(SelfManagingTest, ASpawnerWithoutTemplateWarnsAtEveryAttempt) {
  auto warnings = std::make_shared<int>(0);
  // Added before Build so that the first attempt is counted too. The filter on kNoTemplate keeps
  // other log lines out of the count.
  const int sink = engine::Log::AddSink([warnings](engine::LogLevel, std::string_view message) {
    if (message.find(AutoSpawnObject::kNoTemplate) != std::string_view::npos) ++*warnings;
  });
  Build("name: Empty\ncomponents: [{type: Ostrel.AutoSpawnObject, _spawnTime: 1}]");
  // Attempts fall at 0, 1 and 2 s, which gives three warnings; the extra 0.05 s keeps the last one
  // clear of the boundary.
  Seconds(2.05);
  // The sink would otherwise go on receiving messages after this test.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(*warnings, 3);
}

TEST_F(SelfManagingTest, AnEffectStaysForItsDurationOrTheMinimumWhicheverIsLonger) {
  struct Case {
    float duration, removedAfter;
  };
  // A 1 s effect is held to the 3 s minimum, while a 5 s effect outlasts the minimum and keeps its
  // own length.
  for (const Case c : {Case{1, 3}, Case{5, 5}}) {
    engine::SceneObject& object = Build(
        "name: Fx\ncomponents: [{type: Engine.ParticleSystem}, {type: Ostrel.VfxAutoPlay, "
        "_duration: " +
        std::to_string(c.duration) + "}]");
    auto completed = std::make_shared<int>(0);
    object.GetComponent<VfxAutoPlay>()->OnCompleted = [completed] { ++*completed; };
    engine::Ref<engine::SceneObject> ref(&object);
    Seconds(c.removedAfter - 0.1);
    EXPECT_TRUE(ref) << c.duration;
    Seconds(0.2);
    EXPECT_FALSE(ref) << c.duration;
    EXPECT_EQ(*completed, 2) << c.duration;  // once disabled, once destroyed
  }
}

TEST_F(SelfManagingTest, AnOrthographicFitFramesTheBoundsInTheTargetArea) {
  engine::SceneObject& canvas = Build(R"(
name: UI
rect: {}
components: [{type: Engine.Canvas}]
children:
  - {name: Area, rect: {anchorMin: [0.5, 0.5], anchorMax: [1, 1], sizeDelta: [0, 0]}}
)");
  Frames(1);
  engine::SceneObject& cam =
      Build("name: Ortho\nposition: [0, 0, -10]\ncomponents: [{type: Engine.Camera, orthographic: true}]");
  auto* camera = cam.GetComponent<engine::Camera>();
  const engine::Bounds bounds = engine::Bounds::FromCenterSize({0, 0, 0}, {10, 2, 1});
  // The area spans half the canvas on each axis, so the whole view must be twice what the bounds
  // need: 10 wide asks for a view 20 wide, 2 high for one at least 4 high. On a wide screen the
  // width decides and the height follows from the aspect.
  CameraOrthographicFitRectTransform::Fit(*camera, *canvas.GetTransform().AsRect(),
                                          *canvas.Find("Area")->GetTransform().AsRect(), bounds, {0.5f, 0.5f});
  EXPECT_NEAR(camera->orthographicSize * 2 * camera->Aspect(), 20, 1e-3f);
  EXPECT_GE(camera->orthographicSize * 2, 4 - 1e-3f);
  // The area is the top right quarter, so the camera sits down and left of the bounds by a quarter view.
  EXPECT_NEAR(cam.GetTransform().Position().x, -5, 1e-3f);
  // orthographicSize is half the view height, so half of it is a quarter view; on x the same
  // quarter is 20 / 4 = 5.
  EXPECT_NEAR(cam.GetTransform().Position().y, -camera->orthographicSize * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(cam.GetTransform().Position().z, -10);
}

TEST_F(SelfManagingTest, APerspectiveFitCalledNoneWaitsForFitView) {
  engine::SceneObject& cam = Build(R"(
name: Persp
components:
  - {type: Engine.Camera, fieldOfView: 55}
  - {type: Ostrel.CameraPerspectiveFitView, _callMethod: None, _viewSize: [2, 2], _distance: 1}
)");
  Frames(2);
  auto* camera = cam.GetComponent<engine::Camera>();
  // Two frames have passed and the field of view is untouched, so None keeps the component from
  // fitting by itself.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
  auto completed = std::make_shared<bool>(false);
  cam.GetComponent<CameraPerspectiveFitView>()->FitView({4, 4}, 2, 0.5f, engine::Ease::Linear, {},
                                                        [completed] { *completed = true; });
  Seconds(0.6);
  // Half the height over the distance gives the angle: 2 x atan(2 / 2) = 90 degrees.
  EXPECT_NEAR(camera->fieldOfView, 90, 0.01f);  // 4 high at distance 2
  EXPECT_TRUE(*completed);
}

TEST_F(SelfManagingTest, CameraFitAnimationsDieWithTheirComponent) {
  // The cameras sit on objects of their own, so they survive the Fitter's destruction and can
  // still be read afterwards.
  engine::SceneObject& stage = Build(R"(
name: Stage
children:
  - {name: Lens, components: [{type: Engine.Camera, fieldOfView: 55}]}
  - {name: Ortho, components: [{type: Engine.Camera, orthographic: true, orthographicSize: 5}]}
  - name: Fitter
    components:
      - {type: Ostrel.CameraPerspectiveFitView, _callMethod: None, _camera: Lens}
      - {type: Ostrel.CameraOrthographicFitRectTransform}
)");
  engine::SceneObject& canvas = Build(R"(
name: UI
rect: {}
components: [{type: Engine.Canvas}]
children:
  - {name: Area, rect: {anchorMin: [0.5, 0.5], anchorMax: [1, 1], sizeDelta: [0, 0]}}
)");
  Frames(1);
  auto* lens = stage.Find("Lens")->GetComponent<engine::Camera>();
  auto* ortho = stage.Find("Ortho")->GetComponent<engine::Camera>();
  engine::SceneObject& fitter = *stage.Find("Fitter");
  auto completed = std::make_shared<bool>(false);
  engine::Tween fov = fitter.GetComponent<CameraPerspectiveFitView>()->FitView({4, 4}, 2, 1, engine::Ease::Linear, {},
                                                                               [completed] { *completed = true; });
  fitter.GetComponent<CameraOrthographicFitRectTransform>()->Fit(
      *ortho, *canvas.GetTransform().AsRect(), *canvas.Find("Area")->GetTransform().AsRect(),
      engine::Bounds::FromCenterSize({0, 0, 0}, {10, 2, 1}), {0.5f, 0.5f}, 1, engine::Ease::Linear);
  Seconds(0.5);
  runtime->Destroy(fitter);
  Frames(1);  // destruction takes effect at the end of the frame
  // Read after the destruction has taken effect, so a later change could only come from an
  // animation still running.
  const float fovHalfway = lens->fieldOfView;
  const float sizeHalfway = ortho->orthographicSize;
  // Shows that both animations had begun; without this, the equality checks at the end would hold
  // even if nothing had ever moved.
  EXPECT_GT(fovHalfway, 55);
  EXPECT_NE(sizeHalfway, 5);
  // Long enough for either 1 s animation to finish if it were still alive.
  Seconds(1);
  EXPECT_FALSE(fov.IsAlive());
  EXPECT_FALSE(*completed);
  EXPECT_FLOAT_EQ(lens->fieldOfView, fovHalfway);
  EXPECT_FLOAT_EQ(ortho->orthographicSize, sizeHalfway);
}

}  // namespace ostrel::test
