// The pet holder and its followers on the shipped catalogue: slot layout, superseded and cancelled loads
// (which must leave no stray pet behind), computer climbers' own pets, trails, and the follow and orbit motion.

#include <cmath>

#include "engine/content/asset_reference.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/collections/pets/pet.h"
#include "game/collections/pets/pet_container.h"
#include "game/foundation/pet_records.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

// Builds pet holders under a full player or a bare climber, changes the equip places and checks
// which pets stand in which slots and how they move. Models arrive some frames after an equip, so
// the tests run frames before they look. Saved pets are written to the records before the holder
// exists, while later changes also post an event on the static bus, which computer climbers must
// ignore. Pets are found through a holder's slots or, to catch strays, by searching the scene.
class PetContainerTest : public engine::test::EngineTest {
 protected:
  // The base set-up has to come first, because the runtime that takes the physics module comes
  // from it.
  void SetUp() override {
    EngineTest::SetUp();
    runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::ContentLoader::LoadLayers();
  }
  /// An owned pet of kind `id` put straight into equip place `slot` (as a loaded save has it).
  static std::string Own(const std::string& id, int slot) {
    std::string uuid = DataPet::CreateSingleData(id).UUID();
    // With slot -1 the pet is owned but not equipped. No event is posted here, so a change meant
    // for an existing holder goes through Equip.
    if (slot >= 0) DataPet::GetEquipped(slot).value(uuid);
    return uuid;
  }
  static void Equip(const std::string& uuid, int slot) {
    // The record is written before the event goes out, so a listener that reads it finds the new
    // pet.
    DataPet::GetEquipped(slot).value(uuid);
    ostrel::StaticBus<Event_Pet_Equipped>::Post(Event_Pet_Equipped(uuid, slot));
  }
  static void Unequip(int slot) {
    DataPet::GetEquipped(slot).value(std::string());
    ostrel::StaticBus<Event_pet_Unequipped>::Post(Event_pet_Unequipped(slot));
  }
  PetContainer& PlayerHolder() {
    engine::SceneObject& player = engine::ContentLoader::Instantiate("templates/characters/player.yaml");
    PetContainer* holder = player.GetComponentInChildren<PetContainer>();
    // EXPECT is used because gtest's ASSERT returns without a value and does not compile in a
    // function that returns a reference.
    EXPECT_NE(holder, nullptr);
    return *holder;
  }
  /// A bare climber of `type`: a root with its height tracker and the shared pet holder.
  PetContainer& Climber(Vanter_Character_Type type, glm::vec3 at = glm::vec3(0)) {
    engine::SceneObject& root = Active().CreateObject("Climber");
    // Kept inactive while it is put together, so the holder first becomes active with the
    // climber's type, position and height tracker already in place.
    root.SetActive(false);
    root.GetTransform().SetPosition(at);
    root.AddComponent<VanterCharacter>()._type = type;
    root.AddComponent<HeightTracker>();
    engine::ContentLoader::Instantiate("templates/pets/pet_holder.yaml", &root);
    root.SetActive(true);
    return *root.GetComponentInChildren<PetContainer>();
  }
  // Searches from the scene's roots rather than a holder's slots, so a pet attached to the wrong
  // object, or to none, is found too.
  static std::vector<Pet*> PetsIn(engine::Scene& scene) {
    std::vector<Pet*> out;
    for (engine::SceneObject* root : scene.Roots())
      for (Pet* pet : root->GetComponentsInChildren<Pet>(true)) out.push_back(pet);
    return out;
  }
  // Gives the local x of the active slots in index order; hidden slots are left out, so the length
  // is the number of places shown.
  static std::vector<float> ActiveXs(const PetContainer& holder) {
    std::vector<float> xs;
    for (int i = 0; i < holder.SlotCount(); ++i)
      if (engine::Transform* slot = holder.Slot(i); slot->Owner().ActiveSelf()) xs.push_back(slot->LocalPosition().x);
    return xs;
  }
  static Pet* PetIn(const PetContainer& holder, int index) {
    engine::SceneObject& slot = holder.Slot(index)->Owner();
    // The pet is expected as the slot's first child; an empty slot gives null.
    return slot.ChildCount() ? slot.Child(0)->GetComponent<Pet>() : nullptr;
  }
};

TEST_F(PetContainerTest, SavedPetsInPlacesZeroAndTwoStandSideBySideAndAThirdJoinsBetween) {
  Own("pet_w1_puddle_pup", 0);
  Own("pet_w1_bun_bun", 2);
  PetContainer& holder = PlayerHolder();
  EXPECT_EQ(holder._petContainer->LocalPosition(), glm::vec3(0, 1, -2));
  Frames(3);
  float d = FactoryPet::PetOffset();
  // The row is centred on the slots that show, not on the place numbers: places 0 and 2 stand at
  // -d/2 and d/2, and a third pet spreads them to -d, 0 and d.
  EXPECT_EQ(ActiveXs(holder), (std::vector<float>{-0.5f * d, 0.5f * d}));
  ASSERT_NE(PetIn(holder, 2), nullptr);
  EXPECT_EQ(PetIn(holder, 2)->Config()->ID, "pet_w1_bun_bun");
  // The orbit index is the equip place, 2, although this pet is only the second one shown.
  EXPECT_EQ(PetIn(holder, 2)->OrbitIndex(), 2);
  Equip(Own("pet_w1_foxy_flick", -1), 1);
  Frames(3);
  EXPECT_EQ(ActiveXs(holder), (std::vector<float>{-d, 0, d}));
}

TEST_F(PetContainerTest, ASupersededOrCancelledLoadLeavesNoPetAnywhere) {
  PetContainer& holder = PlayerHolder();
  // Lets the holder start up with nothing equipped, so the loads below come from the events alone.
  Frames(2);
  // Two equips of one place before the first model arrives: only the second pet shows.
  Equip(Own("pet_w1_puddle_pup", -1), 0);
  Equip(Own("pet_w1_ember_drake", -1), 0);
  // A load of another place that is unequipped while loading: that place stays empty and hidden.
  Equip(Own("pet_w1_mochi_cat", -1), 1);
  Unequip(1);
  Frames(4);
  std::vector<Pet*> pets = PetsIn(Active());
  // One pet in the whole scene: the superseded and the cancelled model are not merely hidden or
  // parked elsewhere.
  ASSERT_EQ(pets.size(), 1u);
  EXPECT_EQ(pets[0]->Config()->ID, "pet_w1_ember_drake");
  EXPECT_EQ(&pets[0]->Owner().Parent()->GetTransform(), holder.Slot(0));
  EXPECT_FALSE(holder.Slot(1)->Owner().ActiveSelf());
  EXPECT_EQ(holder.Slot(1)->Owner().ChildCount(), 0u);
  // Finished and abandoned loads alike must have let go of their template handles by now.
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
}

TEST_F(PetContainerTest, AHolderDestroyedWhileLoadingAttachesNothing) {
  Own("pet_w1_puddle_pup", 0);
  PetContainer& holder = PlayerHolder();
  // Destroys the player that owns the holder before any frame has run, with the saved pet's load
  // still to finish. From here on holder must not be used, so the checks search the scene.
  engine::Engine().Destroy(*holder.Owner().Parent());
  Frames(1);  // the player's own start-up complaints (no joystick here) come in this frame
  int errors = engine::Log::ErrorCount();
  Frames(4);
  EXPECT_TRUE(PetsIn(Active()).empty());
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

TEST_F(PetContainerTest, AComputerClimberKeepsItsOwnRandomPetsWithoutTrails) {
  // No equip place has been filled, so the three pets found below are the climber's own.
  PetContainer& npc = Climber(Vanter_Character_Type::Npc);
  Frames(3);
  std::vector<std::string> before;
  for (int i = 0; i < 3; ++i) {
    Pet* pet = PetIn(npc, i);
    ASSERT_NE(pet, nullptr) << i;
    EXPECT_EQ(pet->Config()->Map, 1);
    EXPECT_FALSE(pet->_trail->ActiveSelf());
    for (const auto& trail : pet->_trails) EXPECT_FALSE(trail->ActiveSelf());
    before.push_back(pet->Config()->ID);
    float s = pet->GetTransform().LocalScale().x;
    // The scale must be 1 or the PetScale of one of the craft rows.
    bool craftSize = s == 1;
    for (const Pet_Craft_Info& row : FactoryPet::Crafts()) craftSize |= s == row.PetScale;
    EXPECT_TRUE(craftSize) << s;
  }
  // These events are the player's, but the static bus is shared by all holders, so the climber has
  // to tell that they are not meant for it.
  Equip(Own("pet_w1_puddle_pup", -1), 0);
  Unequip(1);
  Frames(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PetIn(npc, i)->Config()->ID, before[static_cast<size_t>(i)]);
}

TEST_F(PetContainerTest, APlayerPetShowsTheCommonTrailAndItsRarityTrailOnly) {
  Own("pet_w1_hootie_moon", 0);  // Mythic
  PetContainer& holder = PlayerHolder();
  Frames(3);
  Pet* pet = PetIn(holder, 0);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->_trail->ActiveSelf());
  ASSERT_EQ(pet->_trails.size(), 6u);
  // The rarity value is the index into the trails, so the entry at Mythic is on and the other five
  // are off.
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(pet->_trails[static_cast<size_t>(r)]->ActiveSelf(), r == static_cast<int>(RarityType::Mythic)) << r;
}

TEST_F(PetContainerTest, AModelWithoutTrailsIsShownWithoutFault) {
  engine::SceneObject& o = Active().CreateObject("Bare");
  // Added in code instead of loaded from a template, so neither the common trail nor the rarity
  // trails are set.
  Pet& pet = o.AddComponent<Pet>();
  PetContainer& player = Climber(Vanter_Character_Type::Player);
  // The owner is a player, the kind of climber whose pets do show trails, so the missing ones are
  // really asked for.
  pet.Initialize(FactoryPet::Get("pet_w1_hootie_moon"), player.VanterCharacter());
  pet._trails.push_back(engine::Ref<engine::SceneObject>());  // an unset entry
  pet.SetTrailEnabled(false);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(PetContainerTest, PetsFollowBelowTheOrbitHeightAndCircleAboveItWhileTheOwnerRises) {
  // The saved pet is the player's; the computer climber brings three of its own, which the orbit
  // checks below rely on.
  Own("pet_w1_chirpy_chick", 0);
  PetContainer& npc = Climber(Vanter_Character_Type::Npc);
  PetContainer& player = Climber(Vanter_Character_Type::Player, {20, 0, 0});
  Frames(60);
  engine::Transform& npcRoot = npc.VanterCharacter()->GetTransform();
  engine::Transform& playerRoot = player.VanterCharacter()->GetTransform();
  auto settle = [&](float rise) {
    npcRoot.SetPosition({0, rise, 0});
    playerRoot.SetPosition({20, rise, 0});
    // The pets trail behind a sudden move, so they get 90 frames to reach their places.
    Frames(90);
  };
  auto followsSlot = [](PetContainer& holder, int i) {
    Pet* pet = PetIn(holder, i);
    // Compared in world space: a following pet rests at its slot's position plus its own follow
    // offset, within 0.01.
    return glm::length(pet->GetTransform().Position() - (holder.Slot(i)->Position() + pet->_followOffset)) < 0.01f;
  };
  // Four display metres make one world unit, so 9.9 becomes 2.475 units and 10.5 below becomes
  // 2.625, one on each side of the orbit height.
  settle(9.9f / 4);  // 9.9 display metres: still following
  EXPECT_TRUE(followsSlot(npc, 0));
  settle(10.5f / 4);  // above: the computer climber's pets orbit, the grounded player's keep following
  EXPECT_FALSE(followsSlot(npc, 0));
  EXPECT_TRUE(followsSlot(player, 0));

  // Hanging still: the orbit does not turn. Rising: a full turn a second, the three pets a third apart.
  float still = PetIn(npc, 0)->OrbitAngle();
  Frames(30);
  EXPECT_FLOAT_EQ(PetIn(npc, 0)->OrbitAngle(), still);
  // Thirty frames are half a second, so a turn a second gives the 180 degrees expected below. The
  // climber rises 0.3 units meanwhile and stays above the orbit height.
  for (int frame = 0; frame < 30; ++frame) {
    npcRoot.SetPosition(npcRoot.Position() + glm::vec3(0, 0.01f, 0));
    Frames(1);
  }
  EXPECT_NEAR(PetIn(npc, 0)->OrbitAngle() - still, 180, 0.5f);
  Frames(120);  // settle on the circle
  auto angleOf = [&](int i) {
    engine::Transform* slot = npc.Slot(i);
    // The circle's centre lies ahead of the slot by the orbit offset; the angle is then measured
    // around it in the horizontal plane.
    glm::vec3 centre = slot->Position() + slot->Forward() * PetIn(npc, i)->_orbitOffset;
    glm::vec3 p = PetIn(npc, i)->GetTransform().Position() - centre;
    return glm::degrees(std::atan2(p.z, p.x));
  };
  // The angles come from atan2, so b - a lies between -360 and 360. Adding 720 keeps fmod's
  // argument positive: from 170 to -70 gives -240 + 720 = 480, which leaves 120.
  auto apart = [](float a, float b) { return std::fmod(b - a + 720.0f, 360.0f); };
  EXPECT_NEAR(apart(angleOf(0), angleOf(1)), 120, 1);
  EXPECT_NEAR(apart(angleOf(1), angleOf(2)), 120, 1);
}

}  // namespace game::test
