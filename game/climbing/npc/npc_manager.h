#pragma once
// Fills a world with computer-controlled climbers: on its first frame it spawns maxNPCs copies of the climber
// template at the spawn points (scattered by spawnRadius) or at ground found around itself, gives each a name,
// a tuning configuration, the tower entrance, a height tracker and a marker on the height bar; afterwards it
// replaces lost climbers, one every respawnTime seconds. It also offers bulk operations on its climbers.
// The climber objects belong to the scene; the manager destroys them only in DestroyAllNPCs and ResetAllNPCs.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "game/climbing/npc/npc_config.h"

namespace game {

class HeightDisplayUI;
class NPCStateMachine;

class NPCManager : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<NPCManager>& fields);

  /// One spawn: nothing when no place is found or the template cannot make a climber.
  void SpawnNPC();
  void DestroyAllNPCs();
  void ResetAllNPCs();
  void ForceAllNPCsToClimb();
  void SendAllNPCsToTower();
  /// Gives every climber a fresh "HighClimbConfig".
  void SetHighClimbProbability();
  void RefreshHeightDisplay();
  void ToggleHeightDisplay();
  std::vector<engine::Ref<NPCStateMachine>> GetActiveNPCs() const { return activeNPCs; }
  /// Counts climbers destroyed since the last removal too.
  int GetActiveNPCCount() const { return static_cast<int>(activeNPCs.size()); }
  /// The names climbers are given, "NPC_{name}_{number}".
  static const std::vector<std::string>& PersonNames();
  static std::shared_ptr<NPCConfig> MakeRuntimeOptimizedConfig();
  static std::shared_ptr<NPCConfig> MakeHighClimbConfig();

  std::string npcPrefab;  ///< Climber template; it must carry an NPCStateMachine.
  std::vector<engine::Ref<NPCConfig>> npcConfigs;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  int maxNPCs = 10;
  float spawnRadius = 15;  ///< Scatter around a spawn point, or search radius around the manager.
  float respawnTime = 30;  ///< Seconds between two replacement spawns.
  engine::Ref<engine::Transform> towerEntrance;
  engine::Ref<HeightDisplayUI> heightDisplayUI;
  bool enableHeightDisplay = true;
  float defaultHeightMultiplier = 4;
  bool showDebug = false;
  bool enableAutoSpawn = true;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static constexpr int kPlaceAttempts = 10;
  static constexpr float kProbeRise = 10;
  static constexpr float kProbeDistance = 20;

  void CheckSetUp();
  glm::vec3 FindSpawnPosition() const;
  void SetUpNPC(NPCStateMachine& npc);
  void RemoveDestroyed();
  void RemoveMarkers();
  void AddHeightTracker(engine::SceneObject& npc) const;

  std::vector<engine::Ref<NPCStateMachine>> activeNPCs;
  float lastSpawnTime = 0;
  float lastNullCheckTime = 0;
  float nullCheckInterval = 2;
  bool reportedTemplate = false;  // a missing or broken template is reported once
};

}  // namespace game
