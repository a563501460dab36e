/*
 * Checks the camera's conversions between screen and world, and the life of particles and trails
 * over simulated frames. The camera test needs no frames, while the particle and trail tests count
 * them at 1/60 second each to tell what should still be alive. Component fields are set directly
 * after AddComponent, before the first frame runs.
 */
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

using CameraTest = EngineTest;

TEST_F(CameraTest, ScreenPointsRoundTripAndRaysLeaveThroughThePixel) {
  SceneObject& o = Active().CreateObject("Camera");
  o.GetTransform().SetPosition({3, 3250, -2});
  o.GetTransform().SetEulerAngles({20, 40, 0});
  Camera& camera = o.AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    // The third value is depth, and it must come back as 12 along with the pixel.
    glm::vec3 world = camera.ScreenToWorldPoint({200, 500, 12});
    glm::vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 200, 0.05f);
    EXPECT_NEAR(back.y, 500, 0.05f);
    EXPECT_NEAR(back.z, 12, 1e-3f);
    Ray ray = camera.ScreenPointToRay({200, 500});
    // Any point along the ray should project to the pixel it was cast through; 30 is just a sample
    // distance.
    glm::vec3 hit = camera.WorldToScreenPoint(ray.GetPoint(30));
    EXPECT_NEAR(hit.x, 200, 0.05f);
    EXPECT_NEAR(hit.y, 500, 0.05f);
  }
  // The loop ends with the orthographic setting on, so perspective has to be restored for the next
  // check.
  camera.orthographic = false;
  // A point straight ahead lands in the middle of the viewport, which is 0.5 on both axes.
  glm::vec3 ahead = camera.WorldToViewportPoint(o.GetTransform().Position() + o.GetTransform().Forward() * 5.0f);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
  EXPECT_EQ(Camera::Main(), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

using ParticleTest = EngineTest;

TEST_F(ParticleTest, BurstFallsAndTheObjectRemovesItselfWhenDone) {
  SceneObject& o = Active().CreateObject("Puff");
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.burst = 12;
  ps.rate = 0;
  ps.loop = false;
  ps.duration = 0.2f;
  ps.lifetime = 0.5f;
  ps.lifetimeVariance = 0;
  ps.gravity = 1;
  ps.speed = 0;
  ps.destroyWhenDone = true;
  ps.Play();
  // The burst is out as soon as Play returns, before a frame has run.
  EXPECT_EQ(ps.ParticleCount(), 12);
  // Turns false once the object is destroyed, so it can be tested after the component reference is
  // no longer valid.
  Ref<SceneObject> ref(o);
  Frames(6);
  EXPECT_LT(ps.Particles().front().position.y, 0) << "gravity pulls down";
  runtime->GetTime().timeScale = 0;
  // A full second of frames, twice the particle lifetime, so the count would drop if scaled time
  // still advanced.
  Frames(60);
  EXPECT_EQ(ps.ParticleCount(), 12) << "time scale 0 freezes it";
  runtime->GetTime().timeScale = 1;
  // With the 6 earlier frames this makes about 0.77 seconds of scaled time, past both the 0.2
  // duration and the 0.5 lifetime.
  Frames(40);
  EXPECT_FALSE(ref) << "removed after its last particle";
}

TEST_F(ParticleTest, RateEmitsOverTheDurationAndStopKeepsLiveOnes) {
  SceneObject& o = Active().CreateObject("Fountain");
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.rate = 30;
  ps.lifetime = 10;
  ps.loop = false;
  ps.duration = 1;
  Frames(90);
  // Emission stops after one second at 30 a second, and a lifetime of 10 keeps them all alive
  // through the 1.5 seconds run. The tolerance of 1 allows for rounding at the ends.
  EXPECT_NEAR(ps.ParticleCount(), 30, 1);
  EXPECT_FALSE(ps.IsPlaying());
  ps.Play();
  Frames(10);
  int live = ps.ParticleCount();
  ps.Stop();
  Frames(10);
  EXPECT_EQ(ps.ParticleCount(), live);
  // Passing true also clears the live particles, which the plain Stop left in place.
  ps.Stop(true);
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleTest, TrailLaysPointsAsItMovesAndForgetsOldOnes) {
  SceneObject& o = Active().CreateObject("Wingtip");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 10; ++i) {
    o.GetTransform().SetPosition({0, static_cast<float>(i) * 0.1f, 0});  // 0.1 a frame: one point per 5 frames
    Frames(1);
  }
  // The object ends at 0.9: points stay behind at 0 and 0.5, and the third is the one still moving
  // with it.
  EXPECT_EQ(trail.Points().size(), 3u);
  EXPECT_EQ(trail.Points().back().position, o.GetTransform().Position()) << "the newest point rides along";
  trail.emitting = false;
  // 30 frames make up the 0.5 seconds a point lasts, and one more takes the newest point past it.
  Frames(31);
  EXPECT_TRUE(trail.Points().empty()) << "every point is older than its time";
  trail.emitting = true;
  Frames(2);
  trail.SetEnabled(false);
  EXPECT_TRUE(trail.Points().empty()) << "no streak from the old place when enabled again";
}

}  // namespace engine::test
