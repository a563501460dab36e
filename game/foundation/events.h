/*
 * Declares one small struct per event, and the struct's type itself picks the bus:
 * StaticBus<Event_Teleport> carries that record alone. A constructor copies or moves its arguments
 * into public members, which a listener reads through a const pointer. Objects travel as raw
 * pointers that the record neither owns nor frees, while strings and spread settings are held by
 * value.
 */
#pragma once
// The records that travel on the static bus between the game's parts. Each carries data only; records
// without members are posted as null, except Event_Inventory_DeleteMode_Toggle, posted as a fresh record.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/object/object.h"
#include "framework/core/static_bus.h"
#include "game/foundation/currency.h"

namespace engine {
class Transform;
}

namespace game {

// Incomplete types suffice because the records only store pointers; a listener that dereferences
// one must include the full definition.
class CharacterBase;
class Character;
class Character_SkinConfig;
class DailyGift_Config;
class DailyReward_Config;
class Egg_Gacha_Machine_Config;
class Inventory_Slot_Pet_Item;
class Inventory_Slot_Data_Pet;
class Pet_Config;
class World_Config;
class Wing_Config;
class VanterCharacter;
class CharacterSkin_Config;

// The numbers are written out, so reordering the enumerators leaves their values unchanged.
enum class CurrencySpreadMode : int32_t { FixedPoints = 0, Random = 1 };

// A default-built one means zero coins, spread at random from the origin on the overlay without a
// black screen, so a sender sets just what differs.
struct Currency_Spread_Info {
  CurrencyType Type = CurrencyType::Coin;
  double Amount = 0;
  CurrencySpreadMode SpreadMode = CurrencySpreadMode::Random;
  glm::vec3 StartPosition{0};
  bool IsOverlay = true;
  bool IsBlackScreen = false;
};

using ostrel::IEvent;

// Target is only pointed at, so it has to stay alive while the event is handled.
struct Event_Camera_ForceOffset : IEvent {
  Event_Camera_ForceOffset(engine::Transform* target, glm::vec3 offset) : Target(target), Offset(offset) {}
  engine::Transform* Target;
  glm::vec3 Offset;
};
struct Event_Camera_LookPlayer : IEvent {
  explicit Event_Camera_LookPlayer(CharacterBase* character) : Character(character) {}
  CharacterBase* Character;
};
struct Event_Character_Death : IEvent {
  explicit Event_Character_Death(CharacterBase* character) : Character(character) {}
  CharacterBase* Character;
};
struct Event_Character_Fall : IEvent {
  explicit Event_Character_Fall(game::Character* character) : Character(character) {}
  // Written game::Character because the member is also called Character, and the bare name would
  // mean the member inside this struct.
  game::Character* Character;
};
struct Event_Character_SkinUpdate : IEvent {
  Event_Character_SkinUpdate(game::Character* character, Character_SkinConfig* config)
      : Character(character), Config(config) {}
  game::Character* Character;
  Character_SkinConfig* Config;
};
struct Event_Character_PreRevive : IEvent {
  explicit Event_Character_PreRevive(CharacterBase* character) : Character(character) {}
  CharacterBase* Character;
};
struct Event_Character_PostRevive : IEvent {
  explicit Event_Character_PostRevive(CharacterBase* character) : Character(character) {}
  CharacterBase* Character;
};
// Carries a full pose, unlike Event_Character_ReviveDestination, which gives a direction vector
// instead of a rotation.
struct Event_Character_Revive : IEvent {
  Event_Character_Revive(CharacterBase* character, glm::vec3 position, glm::quat rotation)
      : Character(character), Position(position), Rotation(rotation) {}
  CharacterBase* Character;
  glm::vec3 Position;
  glm::quat Rotation;
};
struct Event_Character_ReviveDestination : IEvent {
  Event_Character_ReviveDestination(game::Character* character, glm::vec3 destination, glm::vec3 direction)
      : Character(character), Destination(destination), Direction(direction) {}
  game::Character* Character;
  glm::vec3 Destination;
  glm::vec3 Direction;
};
struct Event_Character_ReviveSubscribe : IEvent {
  Event_Character_ReviveSubscribe(CharacterBase* character, float awaitDuration)
      : Character(character), AwaitDuration(awaitDuration) {}
  CharacterBase* Character;
  float AwaitDuration;
};
// Same payload as Event_Currency_SpreadStart but a separate type, hence a separate bus: a listener
// of one does not hear the other.
struct Event_Currency_SpreadClaim : IEvent {
  explicit Event_Currency_SpreadClaim(Currency_Spread_Info info) : Info(info) {}
  Currency_Spread_Info Info;
};
// Names the currency only; a listener that needs the amount or start position has to take it from
// a record with the full Currency_Spread_Info.
struct Event_Currency_SpreadEnd : IEvent {
  explicit Event_Currency_SpreadEnd(CurrencyType type) : Type(type) {}
  CurrencyType Type;
};
struct Event_Currency_SpreadStart : IEvent {
  explicit Event_Currency_SpreadStart(Currency_Spread_Info info) : Info(info) {}
  Currency_Spread_Info Info;
};
struct Event_DailyGift_Claimed : IEvent {
  explicit Event_DailyGift_Claimed(DailyGift_Config* config) : Config(config) {}
  DailyGift_Config* Config;
};
// Empty records are still distinct types, which is enough for the bus to tell a reset from a skip.
// A handler must not read through the pointer, since it may be null.
struct Event_DailyGift_Reset : IEvent {};
struct Event_DailyGift_SkipAll : IEvent {};
struct Event_DailyReward_Claimed : IEvent {
  explicit Event_DailyReward_Claimed(DailyReward_Config* config) : Config(config) {}
  DailyReward_Config* Config;
};
struct Event_Gacha_Complete : IEvent {};
// GameManager answers by showing the gameplay view again, or by loading it when it holds none.
struct Event_Gacha_Exit : IEvent {};
struct Event_Gacha_Hatched : IEvent {
  explicit Event_Gacha_Hatched(Pet_Config* config) : Config(config) {}
  Pet_Config* Config;
};
struct Event_Gacha_Start : IEvent {
  explicit Event_Gacha_Start(Egg_Gacha_Machine_Config* config) : Config(config) {}
  Egg_Gacha_Machine_Config* Config;
};
// GameManager applies this to the gameplay view's object. The flag is spelled IsActived here,
// while the separate Event_Player_GUI_SetActive uses IsActive.
struct Event_GUI_SetActive : IEvent {
  explicit Event_GUI_SetActive(bool isActived) : IsActived(isActived) {}
  bool IsActived;
};
struct Event_Inventory_DeleteMode_Toggle : IEvent {};
struct Event_Inventory_Pet_Updated : IEvent {};
// Points at the slot's item, whereas Event_Inventory_Slot_Pet_Updated points at a slot's data.
struct Event_Inventory_Slot_Pet_Selected : IEvent {
  explicit Event_Inventory_Slot_Pet_Selected(Inventory_Slot_Pet_Item* slot) : Slot(slot) {}
  Inventory_Slot_Pet_Item* Slot;
};
struct Event_Inventory_Slot_Pet_Updated : IEvent {
  explicit Event_Inventory_Slot_Pet_Updated(Inventory_Slot_Data_Pet* data) : Data(data) {}
  Inventory_Slot_Data_Pet* Data;
};
struct Event_Inventory_Slot_Pet_UpdateEquipped : IEvent {};
struct Event_Inventory_TryEquipBest : IEvent {};
struct Event_LuckyWheel_Pet : IEvent {
  explicit Event_LuckyWheel_Pet(Pet_Config* pet) : Pet(pet) {}
  Pet_Config* Pet;
};
// The id is taken by value and moved in, so the record owns its text and does not depend on the
// sender's string.
struct Event_Pet_Crafted : IEvent {
  explicit Event_Pet_Crafted(std::string uuid) : UUID(std::move(uuid)) {}
  std::string UUID;
};
// GameManager only queues this id and removes the pet later from its own routine, so the pet may
// still be in DataInventory while other listeners run.
struct Event_Pet_Deleted : IEvent {
  explicit Event_Pet_Deleted(std::string uuid) : UUID(std::move(uuid)) {}
  std::string UUID;
};
struct Event_Pet_Equipped : IEvent {
  Event_Pet_Equipped(std::string uuid, int slotIndex) : UUID(std::move(uuid)), SlotIndex(slotIndex) {}
  std::string UUID;
  int SlotIndex;
};
// Only the slot is given: a listener that needs the pet's id must have kept it from the equip. The
// lower-case p is part of the type name.
struct Event_pet_Unequipped : IEvent {
  explicit Event_pet_Unequipped(int slotIndex) : SlotIndex(slotIndex) {}
  int SlotIndex;
};
struct Event_Pet_Updated : IEvent {
  explicit Event_Pet_Updated(std::string uuid) : UUID(std::move(uuid)) {}
  std::string UUID;
};
struct Event_Player_GUI_SetActive : IEvent {
  explicit Event_Player_GUI_SetActive(bool isActive) : IsActive(isActive) {}
  bool IsActive;
};
// GameManager ignores a null Config; otherwise it switches to that world, first closing the world
// selection if one is open.
struct Event_Teleport : IEvent {
  explicit Event_Teleport(World_Config* config) : Config(config) {}
  World_Config* Config;
};
struct Event_Wing_Shop_ItemSelected : IEvent {
  explicit Event_Wing_Shop_ItemSelected(Wing_Config* config) : Config(config) {}
  Wing_Config* Config;
};
struct Event_Wing_Shop_Refresh : IEvent {};
// Names the character as well as the wing, so a listener can tell whose wing changed.
struct Event_Wing_Updated : IEvent {
  Event_Wing_Updated(Wing_Config* config, VanterCharacter* character) : Config(config), Character(character) {}
  Wing_Config* Config;
  VanterCharacter* Character;
};
struct Event_CharacterSkin_Shop_ItemSelected : IEvent {
  explicit Event_CharacterSkin_Shop_ItemSelected(CharacterSkin_Config* config) : Config(config) {}
  CharacterSkin_Config* Config;
};
struct Event_CharacterSkin_Shop_Refresh : IEvent {};
struct Event_CharacterSkin_Updated : IEvent {
  Event_CharacterSkin_Updated(CharacterSkin_Config* config, VanterCharacter* character)
      : Config(config), Character(character) {}
  CharacterSkin_Config* Config;
  VanterCharacter* Character;
};

}  // namespace game

namespace engine {
// The specialization has to sit in namespace engine with its primary template. A new
// CurrencySpreadMode value needs its own pair here to get a name.
template <>
struct EnumNames<game::CurrencySpreadMode> {
  static constexpr std::pair<game::CurrencySpreadMode, const char*> values[] = {
      {game::CurrencySpreadMode::FixedPoints, "FixedPoints"}, {game::CurrencySpreadMode::Random, "Random"}};
};
}  // namespace engine
