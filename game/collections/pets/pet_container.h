#pragma once
// The pet holder of a climbing character: one slot per equip place, each showing at most one pet model. The
// player's holder shows the equipped pets and follows equip and unequip; a computer climber's shows random
// pets of the current world, chosen once. Models load asynchronously; a newer load or an unequip of a slot
// cancels the slot's pending load, which then attaches nothing and leaves nothing behind.

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/tasks/task.h"
#include "game/foundation/events.h"

namespace game {

class Pet_Config;
class VanterCharacter;

class PetContainer : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<PetContainer>& fields);

  /// The owner: the authored one, else the first found on this object or its parents.
  game::VanterCharacter* VanterCharacter();
  /// Shows the saved equipped pets (player) or random pets of the world (computer climber).
  void LoadSaved();
  /// Starts loading `config` into slot `index`, replacing what the slot shows or is loading.
  void LoadPet(Pet_Config* config, int index);
  /// Lays the active slots out side by side, FactoryPet::PetOffset apart.
  void UpdatePetPositions();

  int SlotCount() const { return static_cast<int>(_pets.size()); }
  engine::Transform* Slot(int index) const;

  engine::Ref<game::VanterCharacter> _vanterCharacter;
  engine::Ref<engine::Transform> _petContainer;
  std::vector<engine::Ref<engine::Transform>> _pets;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  static engine::Task<> LoadRoutine(engine::Ref<PetContainer> self, engine::Ref<Pet_Config> config, int index,
                                    std::shared_ptr<engine::CancellationSource> cts);
  void StaticBus_Pet_Equipped(const Event_Pet_Equipped* e);
  void StaticBus_Pet_Unequipped(const Event_pet_Unequipped* e);
  void CancelSlot(int index);
  void ClearSlot(int index);
  int CraftLevelFor(int index);

  std::map<int, std::shared_ptr<engine::CancellationSource>> _tokenByIndex;
};

}  // namespace game
