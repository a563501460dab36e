#pragma once
// The hatch controller of a world scene: pays for an egg, draws its pet (with the beginner protection against
// a run of commons), adds it to the inventory, hides the world and the interface while the egg and the reveal
// play on the hatch stage, goes on egg after egg in an automatic run, and cleans up when a hatch or the egg
// machine popup ends. It also reveals pets given as rewards. The player cannot move from the start of a hatch
// or reveal until its end, whichever way it ends.

#include <glm/glm.hpp>

#include "engine/tasks/task.h"
#include "framework/core/mono_singleton.h"
#include "framework/presentation/audio/audio_playback.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace engine {
class SceneObject;
}

namespace game {

class Pet;
struct Event_Gacha_Start;
struct Event_Gacha_Complete;
struct Event_Gacha_Exit;

class Gacha_Manager : public ostrel::MonoSingleton<Gacha_Manager> {
 public:
  static void Describe(engine::Fields<Gacha_Manager>& fields);

  void StartHatch();
  void Process();
  bool TryHatchPet();
  void Process_End();
  void Cull();
  void Restore();
  void CleanAll();
  void PopupInfo_OnClosed();
  /// Reveals Gacha_Static::Summoned after its egg (or at once in fast mode).
  void OnHatched();
  /// The reveal of a pet given as a reward, which the caller has already put into the inventory.
  void ShowPetFromReward(Pet_Config* config);
  /// Entry for reward pets: the reveal when the player stands on the ground and a stage exists, else a toast.
  static void ShowReceivePet(Pet_Config* config);
  /// Main camera position plus `dst` along its forward axis.
  glm::vec3 PlaceAtDst(float dst) const;

  /// Removes the revealed pet and its glow, and cancels a model still loading.
  static void Clean();
  static void StopAudio();
  /// The revealed pet, when it still exists.
  static bool TryGetPet(Pet*& pet);
  static Pet* SummonedPet();
  /// The playing reveal sound; reads as none once it has ended.
  static ostrel::AudioPlayback& AsScript();

  /// A pet of the machine's egg type for the drawn rarity in the current world, or of the nearest rarity
  /// that has pets; applies the beginner protection. Null when the world has no pet of that egg type.
  static Pet_Config* DrawPet(const Egg_Gacha_Machine_Config& machine);

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct State;
  static State& Static();
  void StaticBus_Gacha_Start(const Event_Gacha_Start* e);
  void StaticBus_Gacha_Complete(const Event_Gacha_Complete* e);
  void StaticBus_Gacha_Exit(const Event_Gacha_Exit* e);
  static engine::Task<> RevealHatched(engine::Ref<Gacha_Manager> self, engine::CancellationSource cts);
  static engine::Task<> RevealReward(engine::Ref<Gacha_Manager> self, engine::Ref<Pet_Config> config,
                                     engine::CancellationSource cts);
  /// Loads the pet's model under the manager; null when cancelled, failed, without a Pet, or the manager is gone.
  static engine::Task<Pet*> LoadModel(engine::Ref<Gacha_Manager> self, engine::Ref<Pet_Config> config,
                                      engine::CancellationSource cts);
  void CreateGlow(Pet_Config& config, glm::vec3 position, glm::vec3 scale);
  void ShowInfo(Pet_Config* config);
  void PlaceOnStage(Pet& pet, Pet_Config* config, glm::vec3 from, float flightTime);
  engine::CancellationSource NewLoad();
  void EndHatch();

  float _eggPhase1 = 5;
  float _eggPhase2 = 6;
  float _petScale = 1.5f;
  glm::vec3 _petSpawnOffset{0, -0.25f, 0};
  float _petJumpDuration = 0.75f;
  glm::vec3 _vfxOffset{0, 1, 0};
  glm::vec3 _vfxScale{2.5f};
  engine::Ref<engine::SceneObject> _vfx;
  engine::CancellationSource _load;
};

}  // namespace game
