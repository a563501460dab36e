/*
 * Checks how the population manager fills, refills and clears its set of climbers, and how the
 * height bar's markers keep up with it. MakeManager builds a manager from a template path, spawn
 * points and a count; spawning happens in the following frame, so a test can still change the
 * manager's fields or position before it calls Frames. Timed tests then wait past the manager's
 * check and respawn intervals and count the climbers again.
 */
#include <regex>

#include "engine/content/content_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/npc/npc_manager.h"
#include "game/climbing/reward/height_display_ui.h"
#include "tests/game/climbing/npc/npc_fixture.h"

namespace game::test {

class NpcManagerTest : public NpcTest {
 protected:
  NPCManager& MakeManager(std::string templatePath, std::vector<glm::vec3> points, int count) {
    engine::SceneObject& o = Active().CreateObject("Population");
    // The fields are filled in while the object is inactive, so the manager never becomes active
    // with its defaults. An empty point list leaves spawnPoints empty, which makes it look for
    // ground around itself.
    o.SetActive(false);
    auto& m = o.AddComponent<NPCManager>();
    m.npcPrefab = std::move(templatePath);
    m.maxNPCs = count;
    m.spawnRadius = 3;
    m.towerEntrance = engine::Ref<engine::Transform>(&entrance->GetTransform());
    for (glm::vec3 p : points) {
      engine::SceneObject& point = Active().CreateObject("Spawn");
      point.GetTransform().SetPosition(p);
      m.spawnPoints.emplace_back(&point.GetTransform());
    }
    o.SetActive(true);
    return m;
  }
};

TEST_F(NpcManagerTest, SpawnsNamedClimbersWithRunTimeConfigurationsAroundTheSpawnPoints) {
  const glm::vec3 point(10, 0.05f, -10);
  NPCManager& manager = MakeManager("templates/characters/npc.yaml", {point}, 4);
  Frames(1);
  auto npcs = manager.GetActiveNPCs();
  ASSERT_EQ(npcs.size(), 4u);
  const std::regex name("NPC_[A-Z][a-z]+( [A-Z][a-z]+)?_([1-4])");
  for (size_t i = 0; i < npcs.size(); ++i) {
    NPCStateMachine& npc = *npcs[i];
    std::smatch m;
    const std::string& objectName = npc.Owner().Name();
    ASSERT_TRUE(std::regex_match(objectName, m, name)) << objectName;
    // The second group is the trailing number, which runs from 1 in list order: the climber at
    // index 0 ends in _1, the one at index 3 in _4.
    EXPECT_EQ(m[2].str(), std::to_string(i + 1));
    EXPECT_EQ(npc.Config()->Name(), "RuntimeOptimizedConfig");
    EXPECT_EQ(npc.TowerEntrance(), &entrance->GetTransform());
    EXPECT_NE(npc.Owner().GetComponent<HeightTracker>(), nullptr);
    glm::vec3 home = npc.MovementOrigin();
    // The spawn radius is horizontal, with a small allowance for rounding; the height is the spawn
    // point's own, unchanged.
    EXPECT_LE(glm::length(glm::vec2(home.x - point.x, home.z - point.z)), 3.0f + 1e-4f);
    EXPECT_EQ(home.y, point.y);
  }
  EXPECT_EQ(NPCManager::PersonNames().size(), 23u);
}

// A missing, broken or brainless template used to throw or repeat its error at every replacement.
TEST_F(NpcManagerTest, UnusableTemplateIsReportedOnceAndSpawnsNothing) {
  // In order: no path, a path to a missing file, and a template that yields no usable climber.
  for (const char* path : {"", "templates/characters/no_such_climber.yaml", "templates/characters/climber_rig.yaml"}) {
    engine::Log::ResetCounts();
    NPCManager& manager = MakeManager(path, {{10, 0.05f, -10}}, 3);
    manager.respawnTime = 0.5f;
    Frames(1);
    // Counted after the first spawn attempt. The 3 s wait spans several 0.5 s respawn intervals,
    // so objects left behind by repeated attempts would raise the count, and repeated reports
    // would push the errors above one.
    size_t objects = runtime->ObjectCount();
    Wait(3);
    EXPECT_EQ(manager.GetActiveNPCCount(), 0) << path;
    EXPECT_EQ(engine::Log::ErrorCount(), 1) << path;
    EXPECT_LE(runtime->ObjectCount(), objects) << path;
    // Removed before the next path is tried, so that this manager's timer cannot add to the next
    // one's counts.
    runtime->Destroy(manager.Owner());
    Frames(1);
  }
}

TEST_F(NpcManagerTest, WithoutSpawnPointsClimbersStandOnGroundAroundTheManagerOrNowhere) {
  NPCManager& grounded = MakeManager("templates/characters/npc.yaml", {}, 3);
  grounded.GetTransform().SetPosition({-10, 0, -10});
  NPCManager& floating = MakeManager("templates/characters/npc.yaml", {}, 3);
  floating.GetTransform().SetPosition({-10, 200, -10});  // no ground within 20 units below the probes
  NPCManager& origin = MakeManager("templates/characters/npc.yaml", {{0, 0, 0}}, 3);
  // With no radius to scatter it, the position stays exactly {0, 0, 0}.
  origin.spawnRadius = 0;  // the origin counts as no place found
  Frames(1);
  ASSERT_EQ(grounded.GetActiveNPCCount(), 3);
  for (auto& npc : grounded.GetActiveNPCs()) EXPECT_NEAR(npc->MovementOrigin().y, 0, 1e-3f);
  EXPECT_EQ(floating.GetActiveNPCCount(), 0);
  EXPECT_EQ(origin.GetActiveNPCCount(), 0);
}

TEST_F(NpcManagerTest, LostClimbersAreCountedUntilTheNextCheckAndReplacedOneAtATime) {
  NPCManager& manager = MakeManager("templates/characters/npc.yaml", {{10, 0.05f, -10}}, 2);
  manager.respawnTime = 5;
  Frames(1);
  // The loss falls at about 2.5 s, just after the check at 2 s, so the count is stale until the
  // check at 4 s. The next wait ends near 4.5 s, past that check but before the respawn at 5 s,
  // and the last one allows until about 6.5 s.
  Wait(2.5);
  runtime->Destroy(manager.GetActiveNPCs()[0]->Owner());
  Frames(1);
  EXPECT_EQ(manager.GetActiveNPCCount(), 2);  // until the next two-second check
  Wait(2);
  EXPECT_EQ(manager.GetActiveNPCCount(), 1);
  ASSERT_TRUE(RunUntil([&] { return manager.GetActiveNPCCount() == 2; }, 2)) << "not replaced at 5 s";
  EXPECT_EQ(manager.GetActiveNPCs()[1]->Owner().Name().back(), '2');

  // Spawning is switched off before the clearing; the 6 s wait is longer than the respawn time of
  // 5 s, so a refill would show.
  manager.enableAutoSpawn = false;
  manager.DestroyAllNPCs();
  Wait(6);
  EXPECT_EQ(manager.GetActiveNPCCount(), 0);
}

TEST_F(NpcManagerTest, HeightBarMarkersFollowTheToggleAndHighClimbingReplacesConfigurations) {
  runtime->AddModule(std::make_unique<engine::UiSystem>());
  engine::SceneObject& canvas = Active().CreateObject("Canvas", &engine::TypeRegistry::Of<engine::RectTransform>());
  canvas.AddComponent<engine::Canvas>();
  // The bar exists before the manager spawns, and the three climbers have their markers after one
  // frame.
  auto* bar =
      engine::ContentLoader::Instantiate("templates/hud/height_display.yaml", &canvas).GetComponent<HeightDisplayUI>();
  NPCManager& manager = MakeManager("templates/characters/npc.yaml", {{10, 0.05f, -10}}, 3);
  Frames(1);
  EXPECT_EQ(bar->MarkerCount(), 3u);
  manager.ToggleHeightDisplay();
  EXPECT_EQ(bar->MarkerCount(), 0u);
  manager.ToggleHeightDisplay();
  EXPECT_EQ(bar->MarkerCount(), 3u);

  // Acts on the climbers already standing there: their configurations are swapped at once, with no
  // frame in between.
  manager.SetHighClimbProbability();
  for (auto& npc : manager.GetActiveNPCs()) EXPECT_EQ(npc->Config()->Name(), "HighClimbConfig");
  manager.DestroyAllNPCs();
  EXPECT_EQ(bar->MarkerCount(), 0u);
}

}  // namespace game::test
