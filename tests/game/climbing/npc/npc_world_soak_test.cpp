// Half an hour of world 1 on a fixed step, on three seeds: the climbers must keep living their lives. Every
// state the meadow's climbers can reach is entered (talks through the player's key); none stays stuck in one
// state, sinks under the floor, hangs in the air or blocks the player; nothing is logged as an error; the
// number of objects stays level; and someone is on the tower most of the time.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/npc/npc_manager.h"
#include "game/climbing/npc/npc_state_machine.h"

namespace game::test {
namespace {

constexpr int kFps = 30;
constexpr double kStep = 1.0 / kFps;
constexpr double kRunSeconds = 30 * 60;
constexpr double kTalkEvery = 90;                // the player walks up to someone and presses E
constexpr double kForceClimbAt = 10 * 60;        // once, the manager sends everyone up wherever they stand
constexpr float kMaxSecondsInOneState = 35;      // the longest natural stay is a climb's 30 s plus its jump-off
constexpr float kMaxSecondsAirborne = 12;        // a jump-off's glide and fall from hundreds of units
constexpr double kMaxSecondsWithoutClimb = 150;  // for a climber that always climbs
constexpr float kFloor = -0.5f;
constexpr float kMovedDistance = 1;
constexpr double kMaxSecondsStill = 60;

struct Climber {
  glm::vec3 anchor{0};
  double anchorSince = 0;
  double airborneSince = -1;
  double lastClimb = 0;
  bool alwaysClimb = false;
};

class NpcWorldSoak : public ::testing::TestWithParam<uint64_t> {};

std::string Describe(const NPCStateMachine& npc) {
  glm::vec3 p = npc.GetTransform().Position();
  ClimbController* climb = npc.ClimbController();
  return fmt::format("{} in {} for {:.1f} s at ({:.2f}, {:.2f}, {:.2f}), {}climbing, {}in the zone, config {}",
                     npc.Owner().Name(), NPCStateName(npc.CurrentStateType()), npc.StateTimer(), p.x, p.y, p.z,
                     climb && climb->IsClimbing() ? "" : "not ", climb && climb->IsInLadderZone() ? "" : "not ",
                     npc.Config() ? npc.Config()->ResourcePath() : "none");
}

engine::InputEvent Key(engine::InputEvent::Type type, const char* key) {
  engine::InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

bool OnGround(const engine::PhysicsWorld& physics, const NPCStateMachine& npc) {
  engine::QueryFilter ground;
  ground.mask = 1u << 11;  // the Ground layer
  glm::vec3 p = npc.GetTransform().Position();
  return physics.Raycast(p + glm::vec3(0, 0.3f, 0), {0, -1, 0}, 0.8f, ground).has_value();
}

TEST_P(NpcWorldSoak, ClimbersKeepClimbingForHalfAnHour) {
  namespace fs = std::filesystem;
  fs::path data =
      fs::temp_directory_path() / ("vanter-npc-soak-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
  fs::remove_all(data);
  engine::Log::ResetCounts();
  app::Options options;
  options.headless = true;
  options.silent = true;
  options.scene = "World1";
  options.seed = GetParam();
  options.fps = kFps;
  options.dataDir = data.string();
  options.clockUnixMs = 1798794000000;  // 2027-01-01T09:00:00Z
  {
    app::Application application(options);
    std::string error;
    ASSERT_TRUE(application.Start(error)) << error;
    engine::Runtime& runtime = application.Runtime();
    auto& physics = engine::PhysicsWorld::Get();
    int player = runtime.LayerFromName("Player"), npcLayer = runtime.LayerFromName("Npc");
    ASSERT_GE(npcLayer, 0);
    EXPECT_FALSE(physics.LayersCollide(player, npcLayer)) << "a climber could stand in the player's way";
    EXPECT_FALSE(physics.LayersCollide(npcLayer, npcLayer)) << "a slow climber could block the ladder";

    std::map<uint64_t, Climber> climbers;
    std::set<NPCStateType> entered;
    size_t objectsAfterStart = 0;
    int samples = 0, samplesWithSomeoneUp = 0, talks = 0;
    double nextTalk = kTalkEvery;
    bool forced = false;
    int frames = static_cast<int>(kRunSeconds * kFps);
    for (int frame = 0; frame < frames; ++frame) {
      application.Step(kStep);
      double now = frame * kStep;
      if (frame == 60 * kFps) objectsAfterStart = runtime.ObjectCount();
      auto npcs = runtime.FindObjectsOfType<NPCStateMachine>();
      bool someoneUp = false;
      for (NPCStateMachine* npc : npcs) {
        Climber& c = climbers[npc->Owner().Id()];
        c.alwaysClimb = npc->AlwaysClimb();
        NPCStateType s = npc->CurrentStateType();
        entered.insert(s);
        glm::vec3 p = npc->GetTransform().Position();
        ASSERT_LT(npc->StateTimer(), kMaxSecondsInOneState) << Describe(*npc);
        if (glm::distance(p, c.anchor) > kMovedDistance) {
          c.anchor = p;
          c.anchorSince = now;
        }
        ASSERT_LT(now - c.anchorSince, kMaxSecondsStill)
            << Describe(*npc) << " has not moved since " << c.anchorSince << " s";
        ASSERT_GT(p.y, kFloor) << Describe(*npc) << " fell under the floor";
        ClimbController* climb = npc->ClimbController();
        bool climbing = climb && climb->IsClimbing();
        if (climbing) {
          someoneUp = true;
          c.lastClimb = now;
        }
        if (climbing || OnGround(physics, *npc)) {
          c.airborneSince = -1;
        } else if (c.airborneSince < 0) {
          c.airborneSince = now;
        }
        ASSERT_TRUE(c.airborneSince < 0 || now - c.airborneSince < kMaxSecondsAirborne)
            << Describe(*npc) << " hangs in the air";
        bool recovering = now > kForceClimbAt && now < kForceClimbAt + kMaxSecondsWithoutClimb;
        if (c.alwaysClimb && now > 60 && !recovering) {
          ASSERT_LT(now - c.lastClimb, kMaxSecondsWithoutClimb) << Describe(*npc) << " has stopped climbing";
        }
      }
      if (frame % kFps == 0) {
        ++samples;
        if (someoneUp) ++samplesWithSomeoneUp;
      }
      if (!forced && now >= kForceClimbAt) {
        forced = true;
        runtime.FindObjectOfType<NPCManager>()->ForceAllNPCsToClimb();
      }
      // Talk: the player steps beside a free climber standing on the ground and presses the key.
      if (now >= nextTalk) {
        for (NPCStateMachine* npc : npcs)
          if (npc->CanInteract() && OnGround(physics, *npc)) {
            engine::SceneObject* p = runtime.FindWithTag("Player");
            p->GetTransform().SetPosition(npc->GetTransform().Position() + glm::vec3(1.5f, 0, 0));
            application.Input().Inject(Key(engine::InputEvent::Type::KeyDown, "E"));
            application.Step(kStep);
            application.Step(kStep);
            application.Input().Inject(Key(engine::InputEvent::Type::KeyUp, "E"));
            if (npc->CurrentStateType() == NPCStateType::Talk) ++talks;
            break;
          }
        nextTalk = now + kTalkEvery;
      }
    }
    EXPECT_GE(climbers.size(), 15u);
    EXPECT_LE(runtime.ObjectCount(), objectsAfterStart) << "objects pile up";
    for (NPCStateType s : {NPCStateType::Idle, NPCStateType::Wander, NPCStateType::Climb, NPCStateType::Talk})
      EXPECT_TRUE(entered.contains(s)) << NPCStateName(s) << " never entered";
    EXPECT_GT(talks, 10);
    double shareUp = static_cast<double>(samplesWithSomeoneUp) / samples;
    EXPECT_GT(shareUp, 0.8) << "the tower stands empty too often";
    std::printf("seed %llu: %zu climbers, someone on the tower %.0f%% of the time, %d talks, %zu objects\n",
                static_cast<unsigned long long>(GetParam()), climbers.size(), shareUp * 100, talks,
                runtime.ObjectCount());
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NpcWorldSoak, ::testing::Values(1, 7, 2027));

}  // namespace
}  // namespace game::test
