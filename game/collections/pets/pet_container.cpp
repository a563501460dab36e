/*
 * Fills a holder's slot transforms with pet models, each slot having its own cancellable load.
 * OnAwake hides the slots, starts the initial loads and then subscribes to the equip and unequip
 * events; both the initial pets and later equips go through LoadPet, which starts the coroutine
 * LoadRoutine. _tokenByIndex keeps the newest cancellation source per slot, and the coroutine
 * checks its own copy after its await, so a superseded load gives up. A slot's active flag decides
 * whether UpdatePetPositions counts it, so the layout has to run after a slot is shown or hidden.
 */
#include "game/collections/pets/pet_container.h"

#include <exception>

#include "engine/content/asset_reference.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_TYPE(game::PetContainer, "Game.PetContainer", engine::Behaviour);

void PetContainer::Describe(engine::Fields<PetContainer>& f) {
  f.Add("_vanterCharacter", &PetContainer::_vanterCharacter)
      .Add("_petContainer", &PetContainer::_petContainer)
      .Add("_pets", &PetContainer::_pets);
}

game::VanterCharacter* PetContainer::VanterCharacter() {
  // The parent search is repeated on later calls while no owner is found; a found one is kept.
  if (!_vanterCharacter)
    _vanterCharacter = engine::Ref<game::VanterCharacter>(Owner().GetComponentInParent<game::VanterCharacter>());
  return _vanterCharacter.Get();
}

engine::Transform* PetContainer::Slot(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return _pets[static_cast<size_t>(index)].Get();
}

void PetContainer::OnAwake() {
  if (engine::Transform* root = _petContainer.Get()) root->SetLocalPosition(FactoryPet::PetContainerOffset());
  // Slots start hidden, so that an empty one takes no place in the row; LoadRoutine shows a slot
  // once its model exists.
  for (const auto& slot : _pets)
    if (engine::Transform* s = slot.Get()) s->Owner().SetActive(false);
  LoadSaved();
  ostrel::StaticBus<Event_Pet_Equipped>::Subscribe(this, &PetContainer::StaticBus_Pet_Equipped);
  ostrel::StaticBus<Event_pet_Unequipped>::Subscribe(this, &PetContainer::StaticBus_Pet_Unequipped);
}

void PetContainer::OnDestroy() {
  // A suspended LoadRoutine shares ownership of its source, so clearing the map leaves the source
  // alive and the routine still sees the cancellation when it resumes.
  for (auto& [index, cts] : _tokenByIndex) cts->Cancel();
  _tokenByIndex.clear();
  ostrel::StaticBus<Event_Pet_Equipped>::Unsubscribe(this, &PetContainer::StaticBus_Pet_Equipped);
  ostrel::StaticBus<Event_pet_Unequipped>::Unsubscribe(this, &PetContainer::StaticBus_Pet_Unequipped);
}

void PetContainer::LoadSaved() {
  int count = FactoryPet::MaxEquipStack();
  if (count <= 0) return;
  game::VanterCharacter* owner = VanterCharacter();
  // A holder without an owner counts as a computer climber and gets random pets.
  bool player = owner && owner->IsPlayer();
  for (int i = 0; i < count; ++i) {
    Pet_Config* config = nullptr;
    if (player) {
      if (!DataPet::IsEquippedPetValid(i)) continue;
      if (Pet_Data_Single* pet = DataPet::GetSingle(DataPet::GetEquipped(i).value()))
        config = FactoryPet::Get(pet->ID());
    } else {
      config = FactoryPet::RandomForNpc();
    }
    if (config) LoadPet(config, i);
  }
}

void PetContainer::StaticBus_Pet_Equipped(const Event_Pet_Equipped* e) {
  game::VanterCharacter* owner = VanterCharacter();
  // Computer climbers' holders subscribe as well, so each handler has to filter for the player's
  // own.
  if (!e || !owner || !owner->IsPlayer()) return;
  if (Pet_Config* config = FactoryPet::GetByUUID(e->UUID)) LoadPet(config, e->SlotIndex);
}

void PetContainer::StaticBus_Pet_Unequipped(const Event_pet_Unequipped* e) {
  game::VanterCharacter* owner = VanterCharacter();
  if (!e || !owner || !owner->IsPlayer()) return;
  if (e->SlotIndex < 0 || e->SlotIndex >= SlotCount()) return;
  // Cancelling comes before clearing, or a load still pending could put a model into the slot just
  // emptied.
  CancelSlot(e->SlotIndex);
  ClearSlot(e->SlotIndex);
  if (engine::Transform* slot = Slot(e->SlotIndex)) slot->Owner().SetActive(false);
  UpdatePetPositions();
}

void PetContainer::CancelSlot(int index) {
  auto it = _tokenByIndex.find(index);
  if (it == _tokenByIndex.end()) return;
  it->second->Cancel();
  _tokenByIndex.erase(it);
}

void PetContainer::ClearSlot(int index) {
  engine::Transform* slot = Slot(index);
  if (!slot) return;
  const auto& children = slot->Owner().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Engine().Destroy(**it);
}

void PetContainer::LoadPet(Pet_Config* config, int index) {
  if (!config || index < 0 || index >= SlotCount()) return;
  // The old source is cancelled before the map entry is overwritten, because afterwards the map no
  // longer reaches it. The slot's old model goes at once, so the slot stays empty until the new
  // one has loaded.
  CancelSlot(index);
  auto cts = std::make_shared<engine::CancellationSource>();
  _tokenByIndex[index] = cts;
  ClearSlot(index);
  // The routine gets references instead of raw pointers because holder and config may be gone when
  // the load finishes.
  LoadRoutine(engine::Ref<PetContainer>(this), engine::Ref<Pet_Config>(config), index, cts).Forget();
}

int PetContainer::CraftLevelFor(int index) {
  if (game::VanterCharacter* owner = VanterCharacter(); owner && owner->IsPlayer()) {
    Pet_Data_Single* pet = DataPet::GetSingle(DataPet::GetEquipped(index).value());
    return pet ? pet->LvCraft() : 0;
  }
  return engine::Random::Shared().Range(0, static_cast<int>(FactoryPet::Crafts().size()) + 1);
}

engine::Task<> PetContainer::LoadRoutine(engine::Ref<PetContainer> self, engine::Ref<Pet_Config> config, int index,
                                         std::shared_ptr<engine::CancellationSource> cts) {
  // Declared outside the try block, so that the catch branch can release it too.
  engine::TemplateHandle handle;
  try {
    handle = co_await engine::LoadTemplateAsync(config->AssetReference);
    // A newer load, an unequip or the holder's end cancelled this one: it attaches and leaves nothing.
    if (cts->IsCancellationRequested() || !self || !config || !self->Owner().ActiveInHierarchy() ||
        !handle.Succeeded()) {
      // Logs a load that really failed; a cancelled one ends silently.
      if (self && config && !cts->IsCancellationRequested() && !handle.Succeeded())
        engine::Log::Error("{}: pet {} did not load", self->Owner().Path(), config->ID);
      handle.Release();
      co_return;
    }
    engine::Transform* slot = self->Slot(index);
    if (!slot) {
      handle.Release();
      co_return;
    }
    engine::SceneObject& instance = handle.Instantiate(&slot->Owner());
    handle.Release();
    engine::Transform& t = instance.GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    int level = self->CraftLevelFor(index);
    float scale = 1;
    const auto& crafts = FactoryPet::Crafts();
    // Craft levels count from 1 and table entries from 0. With three crafts, level 1 takes entry 0
    // and level 5 is clamped to entry 2; level 0 or an empty table keeps scale 1.
    if (level > 0 && !crafts.empty())
      scale = crafts[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(crafts.size()) - 1))].PetScale;
    t.SetLocalScale(glm::vec3(scale));
    // The slot must be active before UpdatePetPositions below, which skips inactive slots.
    slot->Owner().SetActive(true);
    if (Pet* pet = instance.GetComponent<Pet>()) {
      pet->Initialize(config.Get(), self->VanterCharacter());
      pet->SetFollowTarget(slot);
    }
    self->UpdatePetPositions();
  } catch (const std::exception& error) {
    handle.Release();
    engine::Log::Error("{}: pet load failed: {}", self ? self->Owner().Path() : std::string("pet holder"),
                       error.what());
  }
}

// Centres two or three active slots around x = 0. With an offset of 2, three slots stand at -2, 0
// and 2, and two at -1 and 1; for other counts x stays 0. Positions follow the order in _pets, so
// hiding one slot moves the others.
void PetContainer::UpdatePetPositions() {
  std::vector<engine::Transform*> active;
  for (const auto& slot : _pets)
    if (engine::Transform* s = slot.Get(); s && s->Owner().ActiveSelf()) active.push_back(s);
  float d = FactoryPet::PetOffset();
  size_t n = active.size();
  for (size_t k = 0; k < n; ++k) {
    float x = 0;
    if (n == 3) x = d * (static_cast<float>(k) - 1);
    if (n == 2) x = k == 0 ? -0.5f * d : 0.5f * d;
    active[k]->SetLocalPosition({x, 0, 0});
  }
}

}  // namespace game
