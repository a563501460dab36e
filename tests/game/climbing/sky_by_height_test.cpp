/*
 * Checks how a height is turned into sky, sun and fog. Blend and CloudDensity are tried on plain
 * lists of stops and bands, and then Apply is run on a component that writes the blended result
 * into render settings and a light. Inside a cloud band the band's fog takes over from the fog of
 * the stops.
 */
#include "game/climbing/environment/sky_by_height.h"

#include "engine/render/lighting.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

namespace {
std::vector<SkyStop> TwoStops() {
  SkyStop day, night;
  day.height = 0;
  day.fogEnd = 700;
  day.stars = 0;
  day.skyTop = {0.2f, 0.6f, 1, 1};
  day.sunIntensity = 1.2f;
  night.height = 3000;
  night.fogEnd = 3700;
  night.stars = 1;
  night.skyTop = {0, 0, 0.1f, 1};
  night.sunIntensity = 0.8f;
  return {day, night};
}
}  // namespace

TEST(SkyByHeightBlend, HoldsTheEndsAndEasesBetweenStops) {
  std::vector<SkyStop> stops = TwoStops();
  // At 750 the way between the stops is 750 / 3000 = 0.25, and smoothstep gives 0.25 * 0.25 * (3 -
  // 0.5) = 0.15625. The fog end is then 700 + 3000 * 0.15625 = 1168.75.
  struct Case {
    float height, stars, fogEnd;
  } cases[] = {
      {-50, 0, 700},              // below the ground stop
      {0, 0, 700},                //
      {750, 0.15625f, 1168.75f},  // a quarter of the way: smoothstep 0.15625
      {1500, 0.5f, 2200},
      {3000, 1, 3700},
      {9000, 1, 3700},  // above the top stop
  };
  for (const Case& c : cases) {
    SkyStop air = SkyByHeight::Blend(stops, c.height);
    EXPECT_NEAR(air.stars, c.stars, 1e-4f) << c.height;
    EXPECT_NEAR(air.fogEnd, c.fogEnd, 0.05f) << c.height;
  }
  // Half way eases to exactly one half, so these are plain averages: (1 + 0.1) / 2 and (1.2 + 0.8)
  // / 2.
  EXPECT_NEAR(SkyByHeight::Blend(stops, 1500).skyTop.b, 0.55f, 1e-4f);
  EXPECT_NEAR(SkyByHeight::Blend(stops, 1500).sunIntensity, 1.0f, 1e-4f);
}

TEST(SkyByHeightBlend, CloudBandsThickenTowardTheirMiddleOnly) {
  std::vector<CloudBand> bands(2);
  bands[0].height = 100;
  bands[0].thickness = 20;
  bands[1].height = 500;
  bands[1].thickness = 40;
  const CloudBand* band = nullptr;
  EXPECT_EQ(SkyByHeight::CloudDensity(bands, 50, &band), 0);
  // Thickness is the full depth, so the band at 100 ends 10 above its middle, at 110. The output
  // pointer may be null.
  EXPECT_EQ(SkyByHeight::CloudDensity(bands, 110, nullptr), 0);  // at the edge
  EXPECT_NEAR(SkyByHeight::CloudDensity(bands, 100, &band), 1, 1e-5f);
  EXPECT_EQ(band, &bands[0]);
  // 510 lies 10 from the middle of a band that reaches 20 to either side.
  EXPECT_NEAR(SkyByHeight::CloudDensity(bands, 510, &band), 0.5f, 1e-5f);  // half way out: smoothstep(0.5)
  EXPECT_EQ(band, &bands[1]);
}

class SkyByHeightTest : public engine::test::EngineTest {};

TEST_F(SkyByHeightTest, ApplyWritesTheSkyAndTheSunAndFogsInsideACloud) {
  engine::SceneObject& sky = Active().CreateObject("Sky");
  auto& settings = sky.AddComponent<engine::RenderSettings>();
  engine::SceneObject& sunObject = Active().CreateObject("Sun");
  auto& sun = sunObject.AddComponent<engine::Light>();
  auto& blend = sky.AddComponent<SkyByHeight>();
  blend.settings = engine::Ref<engine::RenderSettings>(&settings);
  blend.sun = engine::Ref<engine::Light>(&sun);
  blend.stops = TwoStops();
  CloudBand cloud;
  cloud.height = 1500;
  cloud.thickness = 30;
  cloud.fogEnd = 40;
  blend.cloudBands = {cloud};

  // The cloud spans 1485 to 1515, so at 3000 the top stop's values arrive unmixed.
  blend.Apply(3000);
  EXPECT_FLOAT_EQ(settings.stars, 1);
  EXPECT_FLOAT_EQ(settings.fogEnd, 3700);
  EXPECT_FLOAT_EQ(sun.intensity, 0.8f);
  EXPECT_EQ(settings.skyTop, (engine::Color{0, 0, 0.1f, 1}));

  blend.Apply(1500);  // the middle of the cloud: fog right round the camera, in the cloud's colour
  EXPECT_FLOAT_EQ(settings.fogEnd, 40);
  EXPECT_FLOAT_EQ(settings.fogStart, 0);
  EXPECT_EQ(settings.fogColor, cloud.color);
  // The stops alone would put the fog end at 2200 here. The cloud replaces the fog but leaves the
  // blended stars as they are.
  EXPECT_FLOAT_EQ(settings.stars, 0.5f);
}

}  // namespace game::test
