// The virtual-camera rig: which camera the brain shows, how it blends in game time, where the free look sits
// for given axes, forcing it to a pose, and the collider keeping a wall out of the way.

#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_collider.h"
#include "engine/camera/free_look_camera.h"
#include "engine/content/content_loader.h"
#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-3f;

// Sets up a brain with no virtual cameras; each test adds its own and reads the result from the
// brain's transform. It builds on the physics fixture because the collider test needs walls to
// hit.
class CameraRigTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    brain = &Active().CreateObject("Main Camera").AddComponent<CameraBrain>();
  }
  // The object is active when the component is added, so cameras count as activated in the order
  // of these calls. The tests rely on that to decide between equal priorities.
  VirtualCamera& Fixed(const std::string& name, const glm::vec3& position, int priority) {
    SceneObject& object = Active().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetPriority(priority);
    return camera;
  }
  glm::vec3 Shown() const { return brain->GetTransform().Position(); }

  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, ShowsTheHighestPriorityAndTheLatestActivatedAmongEquals) {
  // With a cut, one frame is enough for the brain to stand at the chosen camera, so the position
  // shows the choice directly.
  brain->DefaultBlend = {CameraBlendStyle::Cut, 0};
  VirtualCamera& low = Fixed("Low", {1, 0, 0}, 5);
  VirtualCamera& first = Fixed("First", {2, 0, 0}, 20);
  VirtualCamera& second = Fixed("Second", {3, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &second);
  EXPECT_FLOAT_EQ(Shown().x, 3);

  first.Owner().SetActive(false);
  first.Owner().SetActive(true);  // activated again: now the latest of the two
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &first);

  // Priority 0 puts the first camera below Low's 5, and the second is switched off, so Low wins
  // although it was activated before either.
  first.SetPriority(0);
  second.Owner().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
  EXPECT_FLOAT_EQ(Shown().x, 1);
}

TEST_F(CameraRigTest, BlendsInGameTimeByTheDefaultBlend) {
  struct Case {
    CameraBlendStyle style;
    float halfway;  // x shown half a second into a one-second blend from 0 to 10
  };
  // Halfway through, EaseIn has covered a quarter of the distance, as t squared does at t = 0.5,
  // while EaseInOut is symmetric and passes the middle there like Linear.
  for (Case c : {Case{CameraBlendStyle::Cut, 10}, Case{CameraBlendStyle::Linear, 5},
                 Case{CameraBlendStyle::EaseInOut, 5}, Case{CameraBlendStyle::EaseIn, 2.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Reset on each pass, so that the first camera is taken at once and not blended to with the
    // style left from the pass before.
    brain->DefaultBlend = {CameraBlendStyle::Cut, 0};
    VirtualCamera& from = Fixed("From", {0, 0, 0}, 10);
    // The brain has to show the first camera before the second exists; otherwise there would be
    // nothing to blend from.
    Frames(1);
    brain->DefaultBlend = {c.style, 1};
    // The priority is equal, so it takes over by being activated later.
    VirtualCamera& to = Fixed("To", {10, 0, 0}, 10);
    Frames(30);
    EXPECT_NEAR(Shown().x, c.halfway, 0.01f);
    EXPECT_EQ(brain->IsBlending(), c.style != CameraBlendStyle::Cut);
    // 61 frames in all, one more than the second the blend takes, so rounding in the summed time
    // cannot leave it unfinished.
    Frames(31);
    EXPECT_NEAR(Shown().x, 10, kTolerance);
    EXPECT_FALSE(brain->IsBlending());
    // Both cameras go at once, not at some later frame, so the next pass starts without rivals for
    // the brain.
    Engine().DestroyImmediate(from.Owner());
    Engine().DestroyImmediate(to.Owner());
  }
}

TEST_F(CameraRigTest, APausedGameHoldsTheBlendAndAnInterruptionStartsFromTheScreen) {
  Fixed("A", {0, 0, 0}, 10);
  Frames(1);
  brain->DefaultBlend = {CameraBlendStyle::Linear, 1};
  VirtualCamera& b = Fixed("B", {10, 0, 0}, 10);
  Frames(30);
  runtime->GetTime().timeScale = 0;
  // Two seconds' worth of frames, twice the length of the blend. Had it run on unscaled time, it
  // would have finished.
  Frames(120);
  EXPECT_NEAR(Shown().x, 5, 0.01f);
  EXPECT_TRUE(brain->IsBlending());
  runtime->GetTime().timeScale = 1;

  // Halfway there, back to A: the new blend starts at x = 5, not at B.
  b.Owner().SetActive(false);
  // One frame is a sixtieth of the new one-second blend from 5 to 0, so x is 5 - 5/60, about 4.92.
  // A blend that started from B would show nearly 10.
  Frames(1);
  EXPECT_NEAR(Shown().x, 5 - 5.0f / 60, 0.01f);
  Frames(59);
  EXPECT_NEAR(Shown().x, 0, kTolerance);
}

class FreeLookTest : public CameraRigTest {
 protected:
  void SetUp() override {
    CameraRigTest::SetUp();
    // The place is off the origin on every axis, so an offset applied without the target's
    // position shows up. Its z of 3 also puts the bottom ring, 3 behind it, at z = 0, which the
    // collider test uses.
    target = &Object("Target", {1, 2, 3}).GetTransform();
    freeLook = &Active().CreateObject("FreeLook").AddComponent<FreeLookCamera>();
    freeLook->Orbits = {{{6, 2}, {3, 4}, {1, 3}}};  // top, middle, bottom: (height, radius)
    freeLook->SetFollow(target);
  }
  Transform* target = nullptr;
  FreeLookCamera* freeLook = nullptr;
};

TEST_F(FreeLookTest, SitsOnTheRingsAtTheGivenAxes) {
  struct Case {
    float x, y;
    glm::vec3 offset;
  };
  // The y axis runs from the bottom ring at 0 through the middle at 0.5 to the top at 1, with
  // height and radius interpolated between them: 0.25 lies halfway between (1, 3) and (3, 4),
  // giving (2, 3.5). The x axis turns the camera around the target, from behind it at -z for 0 to
  // -x for 90.
  for (Case c :
       {Case{0, 0.5f, {0, 3, -4}}, Case{0, 1, {0, 6, -2}}, Case{0, 0, {0, 1, -3}}, Case{0, 0.25f, {0, 2, -3.5f}},
        Case{90, 1, {-2, 6, 0}}, Case{180, 0.5f, {0, 3, 4}}, Case{-90, 0.5f, {4, 3, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    freeLook->XAxis.Value = c.x;
    freeLook->YAxis.Value = c.y;
    Frames(1);
    EXPECT_TRUE(ApproximatelyEqual(Shown(), target->Position() + c.offset)) << Shown().x << " " << Shown().z;
    // The view direction is the reversed offset, so the camera looks at the target's own position
    // from any ring.
    EXPECT_TRUE(ApproximatelyEqual(brain->GetTransform().Forward(), glm::normalize(-c.offset)));
  }
}

TEST_F(FreeLookTest, AxisInputsTurnAtTheirSpeedWrapAndClamp) {
  freeLook->XAxis.Value = 170;
  freeLook->XAxis.InputAxisValue = 1;  // 300 degrees a second
  freeLook->YAxis.InputAxisValue = 1;  // 2 a second
  Frames(6);                           // 0.1 s
  // 170 + 300 * 0.1 = 200, which wraps to -160. The y axis starts at 0.5 and gains 2 * 0.1;
  // another second of input would take it far past 1, where it must stop instead of wrapping.
  EXPECT_NEAR(freeLook->XAxis.Value, -160, kTolerance);
  EXPECT_NEAR(freeLook->YAxis.Value, 0.7f, kTolerance);
  Frames(60);
  EXPECT_FLOAT_EQ(freeLook->YAxis.Value, 1);
}

TEST_F(FreeLookTest, ForceCameraPositionFindsTheAxesOfThatPlace) {
  freeLook->XAxis.Value = 40;
  freeLook->YAxis.Value = 0.7f;
  // The place is computed from the axes without running a frame. The axes are then moved well
  // away, so the values found below cannot be left over from here.
  glm::vec3 place = target->Position() + freeLook->OrbitOffset();
  freeLook->XAxis.Value = -120;
  freeLook->YAxis.Value = 0.1f;
  Frames(1);

  // The rotation given is the identity, which is not the view from that place; the expected axes
  // follow from the position.
  freeLook->ForceCameraPosition(place, glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(freeLook->XAxis.Value, 40, 0.01f);
  EXPECT_NEAR(freeLook->YAxis.Value, 0.7f, 0.001f);
  Frames(1);
  EXPECT_TRUE(ApproximatelyEqual(Shown(), place));

  // Off the rings: the nearest ring point in the same direction.
  freeLook->ForceCameraPosition(target->Position() + glm::vec3(0, 40, -1), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(freeLook->XAxis.Value, 0, 0.01f);
  EXPECT_FLOAT_EQ(freeLook->YAxis.Value, 1);
}

TEST_F(FreeLookTest, TheColliderPullsTheCameraInFrontOfAWallAndEasesBack) {
  auto& collider = freeLook->Owner().AddComponent<CameraCollider>();
  collider.cameraRadius = 0.2f;
  collider.smoothing = 0.15f;
  freeLook->XAxis.Value = 0;
  freeLook->YAxis.Value = 0;  // bottom ring: 1 up, 3 behind
  Frames(1);
  EXPECT_NEAR(Shown().z, 0, kTolerance);

  // A wall across the line, its near face 1.5 behind the target.
  BoxCollider& wall = Box("Wall", target->Position() + glm::vec3(0, 0, -2), {10, 10, 1});
  // One frame is enough to pull the camera in; the smoothing applies on the way back. The wall's
  // face is 1.5 behind the target, and the radius of 0.2 keeps the camera in front of it, within
  // the 1.2 to 1.5 checked here.
  Frames(1);
  float lookAtZ = target->Position().z;
  EXPECT_GT(Shown().z, lookAtZ - 1.5f);
  EXPECT_LT(Shown().z, lookAtZ - 1.2f);
  EXPECT_GT(collider.Correction(), 0);

  wall.SetEnabled(false);
  Frames(1);
  EXPECT_GT(Shown().z, lookAtZ - 2.99f);  // not back at once
  // One second is several times the smoothing of 0.15, so the remaining correction has faded to
  // almost nothing.
  Frames(60);
  EXPECT_NEAR(Shown().z, 0, 0.01f);
  EXPECT_NEAR(collider.Correction(), 0, 0.01f);

  wall.SetEnabled(true);
  collider.SetEnabled(false);
  Frames(1);
  EXPECT_NEAR(Shown().z, 0, kTolerance);  // switched off: through the wall
}

TEST_F(CameraRigTest, TheRigLoadsFromContentAndNamesWhatIsWrong) {
  SceneObject& rig = ContentLoader::Build(Data::FromYaml(R"(
name: Rig
components:
  - {type: Engine.CameraBrain, DefaultBlend: {style: HardOut, time: 0.4}}
  - type: Engine.FreeLookCamera
    XAxis: {Value: 30, maxSpeed: 90}
    Orbits: [{height: 5, radius: 2}, {height: 3, radius: 4}, {height: 1}]
)",
                                                         "rig.yaml"),
                                          Active(), nullptr);
  auto* loaded = rig.GetComponent<CameraBrain>();
  EXPECT_EQ(loaded->DefaultBlend.style, CameraBlendStyle::HardOut);
  EXPECT_FLOAT_EQ(loaded->DefaultBlend.time, 0.4f);
  auto* freeLook = rig.GetComponent<FreeLookCamera>();
  EXPECT_FLOAT_EQ(freeLook->XAxis.maxSpeed, 90);
  EXPECT_TRUE(freeLook->XAxis.wrap);                  // untouched fields keep their defaults
  EXPECT_FLOAT_EQ(freeLook->Orbits[2].radius, 1.3f);  // the bottom ring's own

  struct Case {
    const char* yaml;
    const char* named;
  };
  // A misspelt key, a wrong number of orbits and an unknown enum name. Each has to stop the load
  // with a message naming the offending part and the file, rather than fall back to a default.
  for (Case c : {Case{"{type: Engine.FreeLookCamera, Orbits: [{height: 1, radus: 2}, {}, {}]}", "radus"},
                 Case{"{type: Engine.FreeLookCamera, Orbits: [{height: 1}]}", "three orbits"},
                 Case{"{type: Engine.CameraBrain, DefaultBlend: {style: Wobble}}", "Wobble"}}) {
    SCOPED_TRACE(c.yaml);
    std::string yaml = std::string("name: Bad\ncomponents:\n  - ") + c.yaml + "\n";
    try {
      ContentLoader::Build(Data::FromYaml(yaml, "bad.yaml"), Active(), nullptr);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.yaml"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::test
