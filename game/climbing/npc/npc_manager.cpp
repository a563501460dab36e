/*
 * Keeps a population of computer-controlled climbers up to maxNPCs. OnStart fills it at once, and
 * OnUpdate drops destroyed climbers and replaces them one at a time. SpawnNPC finds a place,
 * builds the template there and passes the result to SetUpNPC, which gives it an entrance, a
 * configuration, a height tracker, a name and a marker. The remaining methods act on activeNPCs,
 * whose references may have gone empty, so each is tested before use.
 */
#include "game/climbing/npc/npc_manager.h"

#include <fmt/format.h>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/npc/npc_state_machine.h"
#include "game/climbing/reward/height_display_ui.h"

namespace game {

VANTER_TYPE(game::NPCManager, "Torvane.NPC.NPCManager", engine::Behaviour);

void NPCManager::Describe(engine::Fields<NPCManager>& fields) {
  fields.Add("npcPrefab", &NPCManager::npcPrefab)
      .Add("npcConfigs", &NPCManager::npcConfigs)
      .Add("spawnPoints", &NPCManager::spawnPoints)
      .Add("maxNPCs", &NPCManager::maxNPCs)
      .Add("spawnRadius", &NPCManager::spawnRadius)
      .Add("respawnTime", &NPCManager::respawnTime)
      .Add("towerEntrance", &NPCManager::towerEntrance)
      .Add("heightDisplayUI", &NPCManager::heightDisplayUI)
      .Add("enableHeightDisplay", &NPCManager::enableHeightDisplay)
      .Add("defaultHeightMultiplier", &NPCManager::defaultHeightMultiplier)
      .Add("showDebug", &NPCManager::showDebug)
      .Add("enableAutoSpawn", &NPCManager::enableAutoSpawn);
}

// Built on the first call and kept, so the returned reference stays valid. SetUpNPC draws from it
// with repeats allowed.
const std::vector<std::string>& NPCManager::PersonNames() {
  static const std::vector<std::string> names = {
      "Mika",          "Juno",         "Tavi",        "Rosa",        "Pim",         "Odette",     "Lena Brightwood",
      "Oskar Fenn",    "Marisol Day",  "Theo Quill",  "Ines Marlow", "Bram Hollis", "Cleo Ashby", "Ravi Thorne",
      "Nina Calloway", "Felix Moreau", "Yara Linden", "Hugo Pell",   "Saskia Vane", "Milo Harte", "Zuri Okafor",
      "Emil Sorensen", "Ada Whitlock"};
  return names;
}

// Every call returns a new object with its own draws, so climbers set up this way differ from one
// another. minClimbHeight and alwaysClimb are not set here and keep the class defaults, 20 and
// false.
std::shared_ptr<NPCConfig> NPCManager::MakeRuntimeOptimizedConfig() {
  engine::Random& r = engine::Random::Shared();
  auto c = std::make_shared<NPCConfig>();
  c->SetName("RuntimeOptimizedConfig");
  c->moveSpeed = r.Range(3.0f, 5.0f);
  c->wanderRadius = r.Range(4.0f, 8.0f);
  c->movementBoundary = r.Range(15.0f, 25.0f);
  c->idleTimeMin = 1;
  c->idleTimeMax = 3;
  c->rotationSpeed = r.Range(120.0f, 200.0f);
  c->climbSpeed = r.Range(3.0f, 6.0f);
  c->climbProbability = r.Range(0.8f, 0.95f);
  c->maxClimbHeight = r.Range(15.0f, 30.0f);
  c->climbTriggerDistance = r.Range(3.0f, 6.0f);
  c->interactionDistance = 3;
  c->talkCooldown = 5;
  c->talkDuration = 2;
  c->wanderProbability = 0.7f;
  c->jumpOffProbability = 0.1f;
  c->celebrateProbability = 0.9f;
  c->useSpeedBasedAnimation = true;
  c->minAnimationSpeed = 0.5f;
  c->maxAnimationSpeed = 2;
  return c;
}

// Fixed values for keen climbers: short idles and a low early jump-off chance. minClimbHeight
// keeps its default of 20, so with the 25 set here the climb height bounds are 20 and 25.
std::shared_ptr<NPCConfig> NPCManager::MakeHighClimbConfig() {
  auto c = std::make_shared<NPCConfig>();
  c->SetName("HighClimbConfig");
  c->moveSpeed = 4;
  c->wanderRadius = 6;
  c->movementBoundary = 30;
  c->idleTimeMin = 1;
  c->idleTimeMax = 2;
  c->rotationSpeed = 180;
  c->climbSpeed = 5;
  c->climbProbability = 0.95f;
  c->maxClimbHeight = 25;
  c->climbTriggerDistance = 5;
  c->interactionDistance = 3;
  c->talkCooldown = 3;
  c->talkDuration = 1;
  c->wanderProbability = 0.9f;
  c->jumpOffProbability = 0.05f;
  c->celebrateProbability = 1;
  c->useSpeedBasedAnimation = true;
  c->minAnimationSpeed = 0.8f;
  c->maxAnimationSpeed = 2.5f;
  return c;
}

// A height bar assigned in the scene data wins; the search is only for a manager without one.
void NPCManager::OnAwake() {
  if (!heightDisplayUI)
    heightDisplayUI = engine::Ref<HeightDisplayUI>(engine::Engine().FindObjectOfType<HeightDisplayUI>());
}

void NPCManager::OnStart() {
  // Has to come before the first spawn, because it may switch enableHeightDisplay off and SetUpNPC
  // reads that flag.
  CheckSetUp();
  if (!enableAutoSpawn) return;
  for (int i = 0; i < maxNPCs; ++i) SpawnNPC();
}

// Only reports problems and does not stop the manager; the one setting it changes is the height
// display.
void NPCManager::CheckSetUp() {
  const std::string& name = Owner().Name();
  if (npcPrefab.empty()) engine::Log::Error("NPCManager on \"{}\" has no climber template", name);
  if (!towerEntrance) engine::Log::Error("NPCManager on \"{}\" has no tower entrance", name);
  if (npcConfigs.empty())
    engine::Log::Warning("NPCManager on \"{}\" has no configurations; climbers get run-time ones", name);
  if (spawnPoints.empty())
    engine::Log::Warning("NPCManager on \"{}\" has no spawn points; climbers appear around it", name);
  if (enableHeightDisplay && !heightDisplayUI) {
    engine::Log::Warning("NPCManager on \"{}\" finds no height bar; climbers get no markers", name);
    enableHeightDisplay = false;
  }
  // A missing template has just been reported, so SpawnNPC need not log it again on each attempt.
  reportedTemplate = npcPrefab.empty();
}

void NPCManager::OnUpdate() {
  if (!enableAutoSpawn) return;
  float now = static_cast<float>(engine::GameTime().time);
  // Destroyed climbers still count towards maxNPCs until this pass removes them, so a replacement
  // can wait for up to one check interval.
  if (now - lastNullCheckTime >= nullCheckInterval) {
    RemoveDestroyed();
    lastNullCheckTime = now;
  }
  // The cast keeps the comparison signed; as an unsigned value, a negative maxNPCs would become a
  // huge limit. The spawn time moves on even when SpawnNPC fails, so failures too are retried only
  // after respawnTime.
  if (static_cast<int>(activeNPCs.size()) < maxNPCs && now - lastSpawnTime >= respawnTime) {
    SpawnNPC();
    lastSpawnTime = now;
  }
}

void NPCManager::RemoveDestroyed() {
  // Walks backwards so that an erase shifts only entries already checked. The test comes before
  // the decrement: three entries are visited as 2, 1, 0, and an empty list not at all.
  for (size_t i = activeNPCs.size(); i-- > 0;)
    if (!activeNPCs[i]) activeNPCs.erase(activeNPCs.begin() + static_cast<std::ptrdiff_t>(i));
}

// Tries one randomly drawn spawn point first, then looks for ground around the manager. A zero
// vector means that no place was found.
glm::vec3 NPCManager::FindSpawnPosition() const {
  engine::Random& random = engine::Random::Shared();
  if (!spawnPoints.empty()) {
    // The index relies on the integer Range leaving out its upper bound.
    const auto& point = spawnPoints[static_cast<size_t>(random.Range(0, static_cast<int>(spawnPoints.size())))];
    if (engine::Transform* t = point.Get()) {
      glm::vec2 u = random.InsideUnitCircle();
      // Scatters climbers in a flat disc at the point's own height. With a radius of 3, a point at
      // (10, 0, 5) and a draw of (0.5, -0.5) give (11.5, 0, 3.5).
      return t->Position() + glm::vec3(u.x * spawnRadius, 0, u.y * spawnRadius);
    }
  }
  auto* physics = engine::PhysicsWorld::Find();
  if (!physics) return glm::vec3(0);
  glm::vec3 centre = GetTransform().Position();
  for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
    glm::vec2 u = random.InsideUnitCircle() * spawnRadius;
    // The ray starts above the manager's height and goes straight down, so the climber is placed
    // on whatever surface it meets first. An attempt without a hit draws a new spot.
    glm::vec3 from = centre + glm::vec3(u.x, kProbeRise, u.y);
    if (auto hit = physics->Raycast(from, {0, -1, 0}, kProbeDistance)) return hit->point;
  }
  return glm::vec3(0);
}

// Every failure leaves activeNPCs unchanged. Template errors share reportedTemplate, so a broken
// template is logged once rather than on each retry.
void NPCManager::SpawnNPC() {
  if (npcPrefab.empty()) {
    if (!reportedTemplate) engine::Log::Error("NPCManager on \"{}\" has no climber template", Owner().Name());
    reportedTemplate = true;
    return;
  }
  glm::vec3 position = FindSpawnPosition();
  // Catches the zero vector that stands for no place. The limit is on the squared length, so any
  // position within 1e-5 of the origin counts as none, and a spawn spot must not lie exactly
  // there.
  if (glm::dot(position, position) < 1e-10f) {
    if (showDebug) engine::Log::Warning("[NPC] {}: no place found for a climber", Owner().Name());
    return;
  }
  engine::Data description = engine::Data::Map();
  description.Set("template", engine::Data(npcPrefab));
  engine::Data at = engine::Data::List();
  for (float v : {position.x, position.y, position.z}) at.Push(engine::Data(v));
  description.Set("position", std::move(at));
  engine::SceneObject* object = nullptr;
  try {
    object = &engine::ContentLoader::Build(description, *Owner().GetScene(), nullptr);
  } catch (const std::exception& e) {
    if (!reportedTemplate) engine::Log::Error("NPCManager on \"{}\": {}", Owner().Name(), e.what());
    reportedTemplate = true;
    return;
  }
  NPCStateMachine* npc = object->GetComponent<NPCStateMachine>();
  if (!npc) {
    if (!reportedTemplate)
      engine::Log::Error("NPCManager on \"{}\": template \"{}\" has no NPCStateMachine", Owner().Name(), npcPrefab);
    reportedTemplate = true;
    // The object is already in the scene at this point; without this it would stay there,
    // uncounted by the manager.
    engine::Engine().Destroy(*object);
    return;
  }
  // Set up before being added, since the number in the name is the current count plus one.
  SetUpNPC(*npc);
  activeNPCs.emplace_back(npc);
}

// Gives a new climber everything it needs from the manager.
void NPCManager::SetUpNPC(NPCStateMachine& npc) {
  npc.SetTowerEntrance(towerEntrance);
  npc.SetShowDebug(showDebug);
  engine::Ref<NPCConfig> drawn;
  if (!npcConfigs.empty())
    drawn = npcConfigs[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(npcConfigs.size())))];
  // An empty entry in the list gets the default configuration too, never none.
  if (drawn) {
    npc.SetNPCConfig(drawn);
  } else {
    npc.SetNPCConfig(MakeRuntimeOptimizedConfig());
  }
  engine::SceneObject& o = npc.Owner();
  AddHeightTracker(o);
  const auto& names = PersonNames();
  // With four climbers active, the new one gets the suffix 5. Numbers can come back after
  // removals, so the name is a label, not an identity.
  o.SetName(fmt::format("NPC_{}_{}",
                        names[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(names.size())))],
                        activeNPCs.size() + 1));
  if (enableHeightDisplay && heightDisplayUI) heightDisplayUI->AddBot(&o);
}

// A tracker that came with the template is kept with its own settings; the defaults go only to one
// added here.
void NPCManager::AddHeightTracker(engine::SceneObject& npc) const {
  if (npc.GetComponent<HeightTracker>()) return;
  auto& tracker = npc.AddComponent<HeightTracker>();
  tracker.heightMultiplier = defaultHeightMultiplier;
  // Reports changes only: a climber walking about the hub does not move its marker every frame.
  tracker.alwaysShowHeight = false;
}

// Does not look at enableHeightDisplay, because ToggleHeightDisplay calls it after that flag has
// been cleared.
void NPCManager::RemoveMarkers() {
  HeightDisplayUI* bar = heightDisplayUI.Get();
  if (!bar) return;
  for (const auto& npc : activeNPCs)
    if (NPCStateMachine* n = npc.Get()) bar->RemoveBot(&n->Owner());
}

void NPCManager::DestroyAllNPCs() {
  for (const auto& npc : activeNPCs) {
    NPCStateMachine* n = npc.Get();
    if (!n) continue;
    // The marker goes first, while the object it refers to is still there to be looked up.
    if (enableHeightDisplay && heightDisplayUI) heightDisplayUI->RemoveBot(&n->Owner());
    engine::Engine().Destroy(n->Owner());
  }
  activeNPCs.clear();
}

// With automatic spawning off, this only removes the climbers.
void NPCManager::ResetAllNPCs() {
  DestroyAllNPCs();
  if (!enableAutoSpawn) return;
  for (int i = 0; i < maxNPCs; ++i) SpawnNPC();
}

// Changes the state directly, so neither the CanStartClimbing check nor the distance to the
// entrance that the behavior controller applies is considered.
void NPCManager::ForceAllNPCsToClimb() {
  for (const auto& npc : activeNPCs)
    if (NPCStateMachine* n = npc.Get()) n->ChangeState(NPCStateType::Climb);
}

void NPCManager::SendAllNPCsToTower() {
  if (!towerEntrance) {
    engine::Log::Warning("NPCManager on \"{}\" has no tower entrance to send climbers to", Owner().Name());
    return;
  }
  // Climbers are put in Wander rather than Climb, so whether they climb is still their own
  // decision.
  glm::vec3 at = towerEntrance->Position();
  for (const auto& npc : activeNPCs)
    if (NPCStateMachine* n = npc.Get()) {
      n->MoveToPosition(at);
      n->ChangeState(NPCStateType::Wander);
    }
}

// Replaces the configuration of climbers that exist now, each with an object of its own. Climbers
// spawned later get theirs from SetUpNPC as usual.
void NPCManager::SetHighClimbProbability() {
  for (const auto& npc : activeNPCs)
    if (NPCStateMachine* n = npc.Get()) n->SetNPCConfig(MakeHighClimbConfig());
}

void NPCManager::RefreshHeightDisplay() {
  HeightDisplayUI* bar = heightDisplayUI.Get();
  if (!enableHeightDisplay || !bar) {
    engine::Log::Warning("NPCManager on \"{}\": the height display is off or missing", Owner().Name());
    return;
  }
  // Removing all markers before adding them again keeps a climber from being added twice.
  RemoveMarkers();
  for (const auto& npc : activeNPCs) {
    NPCStateMachine* n = npc.Get();
    if (!n) continue;
    engine::SceneObject& o = n->Owner();
    AddHeightTracker(o);
    bar->AddBot(&o);
  }
}

void NPCManager::ToggleHeightDisplay() {
  bool wasOn = enableHeightDisplay;
  // Flipped before the branch, because RefreshHeightDisplay refuses to work while the flag is off.
  enableHeightDisplay = !enableHeightDisplay;
  if (wasOn) {
    RemoveMarkers();
  } else if (heightDisplayUI) {
    RefreshHeightDisplay();
  }
}

}  // namespace game
