/*
 * Drives a ParticleSystem through its life: emission, looping, the particle cap, motion, and
 * removal of its object. Most tests step Simulate by hand with chosen times, so the counts can be
 * worked out exactly. The last one runs whole frames instead, because playing on the first frame
 * and self-removal depend on the runtime.
 */
#include "engine/render/particle_system.h"

#include "engine/scene/runtime.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystem& Make(bool play = false) {
    SceneObject& o = Active().CreateObject("Effect");
    // Inactive while the component is added, so playOnAwake and the variances are set before it
    // can start; without variance the counts and lifetimes are exact.
    o.SetActive(false);
    auto& p = o.AddComponent<ParticleSystem>();
    p.playOnAwake = play;
    p.lifetimeVariance = 0;
    p.speedVariance = 0;
    o.SetActive(true);
    return p;
  }
};

TEST_F(ParticleSystemTest, RateAndBurstEmitTheirCountsAndParticlesDieAtTheirLifetime) {
  ParticleSystem& p = Make();
  p.rate = 10;
  p.burst = 5;
  p.lifetime = 2;
  p.duration = 1;
  p.loop = false;
  p.Play();
  EXPECT_EQ(p.ParticleCount(), 5);
  // One second at rate 10 adds 10 particles to the burst of 5.
  for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60.0f);
  EXPECT_EQ(p.ParticleCount(), 15);
  EXPECT_FALSE(p.IsPlaying());  // one cycle only
  // The 61st step carries the total safely past 2 s, whatever the rounding of 1/60, yet short of
  // the 2.1 s at which the first rate particle dies.
  for (int i = 0; i < 61; ++i) p.Simulate(1.0f / 60.0f);
  EXPECT_EQ(p.ParticleCount(), 10);  // the burst has lived its 2 s
  for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60.0f);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingBurstsEveryCycleWithinTheCap) {
  ParticleSystem& p = Make();
  p.rate = 0;
  p.burst = 4;
  p.lifetime = 10;
  p.duration = 0.5f;
  p.maxParticles = 10;
  p.Play();
  // Ends the first 0.5 s cycle, and the next burst follows at once: 4 + 4 = 8. The third would
  // make 12.
  p.Simulate(0.5f);
  EXPECT_EQ(p.ParticleCount(), 8);
  p.Simulate(0.5f);
  EXPECT_EQ(p.ParticleCount(), 10);  // capped
  p.Stop();
  p.Simulate(0.5f);
  EXPECT_EQ(p.ParticleCount(), 10);  // stopping lets the live ones finish
  p.Stop(true);
  EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravitySizeAndColourFollowTheLife) {
  ParticleSystem& p = Make();
  p.speed = 0;
  p.gravity = 1;
  p.lifetime = 5;
  p.startSize = 1;
  p.endSize = 3;
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 0};
  p.Emit(1);
  p.Simulate(1);
  ASSERT_EQ(p.ParticleCount(), 1);
  EXPECT_NEAR(p.Particles()[0].velocity.y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(p.SizeAt(0.5f), 2);
  EXPECT_EQ(p.ColorAt(0.25f), glm::vec4(0.75f, 0, 0.25f, 0.75f));
  EXPECT_FLOAT_EQ(p.SizeAt(2), 3);  // clamped to the end of life
}

TEST_F(ParticleSystemTest, PlaysOnItsFirstFrameWhereItWasPlacedAndRemovesItselfWhenDone) {
  SceneObject& o = Active().CreateObject("Dust");
  o.SetActive(false);
  auto& p = o.AddComponent<ParticleSystem>();
  p.burst = 6;
  p.rate = 0;
  p.loop = false;
  p.duration = 0.1f;
  p.lifetime = 0.5f;
  p.lifetimeVariance = 0;
  p.speed = 0;
  p.destroyWhenDone = true;
  o.SetActive(true);
  o.GetTransform().SetPosition({3, 4, 5});  // placed after enabling, as a spawned effect is
  // Turns false once the object is destroyed. After that p dangles, so only the handle may be
  // consulted.
  Ref<SceneObject> handle(&o);
  Frames(1);
  ASSERT_EQ(p.ParticleCount(), 6);
  EXPECT_EQ(p.WorldPosition(p.Particles()[0]), glm::vec3(3, 4, 5));
  Frames(40);
  EXPECT_FALSE(handle) << "the finished effect should have removed its object";
}

}  // namespace engine::test
