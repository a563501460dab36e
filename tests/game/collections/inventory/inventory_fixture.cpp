/*
 * Runs the inventory on a content folder of links to the shipped files plus a few generated
 * configs, so tests know the exact factors, rarities and frames. SetUp learns the shipped folder
 * from the base fixture's engine, drops that engine, builds the folder and starts a new engine on
 * it; Restart repeats the last step over the same folders. Tests then add pets, open the popup and
 * send finger events at object centres, with frames run in between. Lookups by path, index or UUID
 * throw when nothing matches.
 */
#include "tests/game/collections/inventory/inventory_fixture.h"

#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/data_block.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/inventory/inventory_pet.h"
#include "game/collections/inventory/inventory_pet_preview.h"
#include "game/collections/inventory/inventory_slot_pet_item.h"
#include "game/foundation/pet_records.h"
#include "tests/game/collections/popup_stage.h"

namespace game::test {

namespace fs = std::filesystem;

namespace {
constexpr const char* kInventoryPopup = "templates/inventory/inventory_popup.yaml";

// The fields stay text, factor included, because BuildContent pastes them straight into YAML.
struct Kind {
  const char* id;
  const char* rarity;
  const char* factor;
};
// The letter of an id does not give its rarity: c3 is Epic, as e4 is.
constexpr Kind kKinds[] = {{"c1", "Common", "1"},  {"c2", "Common", "2"},    {"c3", "Epic", "3"},
                           {"e4", "Epic", "4"},    {"l8", "Legendary", "8"}, {"div", "Divine", "20"},
                           {"uni", "Unique", "10"}};

// Mythic has a look here although no kind in kKinds uses it.
constexpr std::pair<const char*, const char*> kFrames[] = {
    {"Common", "sprites/panel.svg"},        {"Epic", "sprites/panel_inset.svg"},
    {"Legendary", "sprites/circle.svg"},    {"Mythic", "sprites/button_pill.svg"},
    {"Divine", "sprites/button_round.svg"}, {"Unique", "sprites/height_bar.svg"}};

// Everything of the shipped content but the configuration assets this fixture writes itself.
void Mirror(const fs::path& from, const fs::path& to, const std::vector<std::string>& own) {
  fs::create_directories(to);
  // Links go one level deep, a subfolder as a single link. Writing below such a link would land in
  // the shipped folder, so a folder that needs files of its own is named in own and built as a
  // real directory.
  for (const auto& entry : fs::directory_iterator(from)) {
    std::string name = entry.path().filename().string();
    if (std::find(own.begin(), own.end(), name) != own.end()) continue;
    fs::create_symlink(entry.path(), to / name);
  }
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is written out before an
  // engine reads it.
  std::ofstream(file) << text;
}
}  // namespace

void InventoryTest::SetUp() {
  EngineTest::SetUp();
  content = dataDir.parent_path() / (dataDir.filename().string() + "-content");
  // Leftovers of an interrupted run have to go, since create_symlink throws when the name already
  // exists.
  fs::remove_all(content);
  // Must be read before the reset below, as the base fixture's runtime is the source of this path.
  shipped = runtime->ApplicationDir();
  runtime.reset();
  BuildContent();
  StartEngine();
}

void InventoryTest::TearDown() {
  EngineTest::TearDown();
  // remove_all deletes links without following them, so the shipped content stays.
  fs::remove_all(content);
}

void InventoryTest::BuildContent() {
  // Three nested mirrors: the root leaves out config, config leaves out the singletons folder, and
  // that folder leaves out the three files written below.
  Mirror(shipped, content, {"config"});
  Mirror(shipped / "config", content / "config", {"ScriptableObjectSingletons"});
  const std::string singletons = "config/ScriptableObjectSingletons";
  Mirror(shipped / singletons, content / singletons,
         {"Game.FactoryPet.yaml", "Game.FactoryInventory.yaml", "Game.FactoryRarity.yaml"});
  std::string configs;
  for (const Kind& k : kKinds) {
    Write(content / "config/test_pets" / (std::string(k.id) + ".yaml"),
          std::string("type: Game.Pet_Config\nID: ") + k.id + "\nName: Pet " + k.id + "\nRarityType: " + k.rarity +
              "\nCoinFactor: \"" + k.factor + "\"\nThumbnail: sprites/icon_hand.svg\n");
    // Grows the inside of a YAML list, with references lacking the file ending:
    // "config/test_pets/c1, config/test_pets/c2".
    configs += std::string(configs.empty() ? "" : ", ") + "config/test_pets/" + k.id;
  }
  Write(content / singletons / "Game.FactoryPet.yaml",
        "type: Game.FactoryPet\n_configs: [" + configs +
            "]\n_crafts: [{PetScale: 1.2, Icon: sprites/icon_check.svg, _extendPercent: 50},\n"
            "          {PetScale: 1.4, Icon: sprites/icon_gem.svg, _extendPercent: 100}]\n"
            "_popupConfirm: templates/shops/confirm_pet.yaml\n");
  Write(content / singletons / "Game.FactoryInventory.yaml", "type: Game.FactoryInventory\n_maxPetSlotStack: 60\n");
  // A frame of its own for each rarity, so a test can tell which one a cell shows.
  std::string looks = "type: Game.FactoryRarity\n_configs:\n";
  // The outline colour is quoted because a bare # after a space starts a YAML comment.
  for (const auto& [rarity, frame] : kFrames)
    looks += std::string("  - {Type: ") + rarity + ", Frame: " + frame + ", MaterialOutline: \"#102030\"}\n";
  // kEmptyFrame is not among the kFrames sprites, so an empty cell can be told from a filled one.
  looks += std::string("_default: {Frame: ") + kEmptyFrame + "}\n";
  Write(content / singletons / "Game.FactoryRarity.yaml", looks);
}

// The runtime owns its modules. input and ui are plain pointers into it, so they are set anew here
// at each start.
void InventoryTest::StartEngine() {
  engine::RuntimeSettings settings;
  settings.dataDir = dataDir.string();
  settings.contentDir = content.string();
  runtime = std::make_unique<engine::Runtime>(settings);
  input = &runtime->AddModule(std::make_unique<engine::Input>());
  engine::AudioSettings audio;
  audio.output = engine::AudioSettings::Output::Silent;
  runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
  runtime->AddModule(std::make_unique<engine::TweenSystem>());
  ui = &runtime->AddModule(std::make_unique<engine::UiSystem>());
  ui->SetScreenSize({1280, 720});
  BuildPopupStage(Active());
  Frames(1);
}

// Saving comes first, because the new engine knows just what the files hold. References to popups,
// cells or objects taken before this call are dead afterwards.
void InventoryTest::Restart() {
  ostrel::CDataBlockHelper::SaveAll();
  // Assigning in StartEngine would build the new runtime while the old one was still alive, so the
  // old one is dropped first.
  runtime.reset();
  StartEngine();
}

// TryAddNewPet reports success but not the UUID, so the new pet is found by comparing the slots
// before and after. This works wherever in the list it lands.
std::string InventoryTest::Add(const std::string& id) {
  std::vector<std::string> before;
  for (const SlotPet& slot : DataInventory::SlotPets()) before.push_back(slot->PetUUID.value());
  EXPECT_TRUE(DataInventory::TryAddNewPet(FactoryPet::Get(id))) << id;
  for (const SlotPet& slot : DataInventory::SlotPets())
    if (!slot->IsEmpty() && std::find(before.begin(), before.end(), slot->PetUUID.value()) == before.end())
      return slot->PetUUID.value();
  // Marks the test as failed but lets it run on with an empty UUID.
  ADD_FAILURE() << "no new slot for " << id;
  return {};
}

ostrel::Popup& InventoryTest::Open() {
  ostrel::Popup* popup = ostrel::PopupManager::Create(kInventoryPopup);
  EXPECT_NE(popup, nullptr);
  Seconds(0.6);
  return *popup;
}

void InventoryTest::Back() {
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::KeyDown;
  e.key = "Escape";
  input->Inject(e);
  // Down and up fall in different frames, so the key is held for one frame.
  Frames(1);
  e.type = engine::InputEvent::Type::KeyUp;
  input->Inject(e);
  Seconds(0.6);
}

// Phase 0 is down, 1 is move and other values are up. The fixed pointer id makes successive events
// one finger's gesture.
void InventoryTest::Pointer(int phase, glm::vec2 position) {
  engine::InputEvent e;
  e.type = phase == 0   ? engine::InputEvent::Type::PointerDown
           : phase == 1 ? engine::InputEvent::Type::PointerMove
                        : engine::InputEvent::Type::PointerUp;
  e.pointerId = 1;
  e.position = position;
  input->Inject(e);
}

namespace {
// Corners 0 and 2 are opposite, so their midpoint is the centre even of a rotated rectangle. The
// object must have a rect transform.
glm::vec2 Centre(engine::SceneObject& object) {
  auto corners = object.GetTransform().AsRect()->WorldCorners();
  return glm::vec2((corners[0] + corners[2]) * 0.5f);
}
}  // namespace

void InventoryTest::Press(engine::SceneObject& object) {
  Pointer(0, Centre(object));
  Frames(1);
}

void InventoryTest::Release(engine::SceneObject& object) {
  // The centre is measured again, so if the object moved while pressed, the finger lifts at its
  // new place.
  Pointer(2, Centre(object));
  Frames(1);
}

void InventoryTest::Tap(engine::SceneObject& object) {
  Press(object);
  Release(object);
}

void InventoryTest::Hold(engine::SceneObject& object, double seconds) {
  Press(object);
  Seconds(seconds);
  Release(object);
}

void InventoryTest::Drag(engine::SceneObject& object, glm::vec2 by, double rest) {
  constexpr int kSteps = 10;
  // Measured once, so the path does not bend if the object follows the finger.
  glm::vec2 start = Centre(object);
  Pointer(0, start);
  Frames(1);
  for (int i = 1; i <= kSteps; ++i) {
    // With by = {100, 0} the finger moves 10 pixels a frame. Without the cast, integer division
    // would give 0 until the last step.
    Pointer(1, start + by * (static_cast<float>(i) / kSteps));
    Frames(1);
  }
  Seconds(rest);
  Pointer(2, start + by);
  Frames(1);
}

engine::SceneObject& InventoryTest::Find(const std::string& path) {
  engine::SceneObject* o = runtime->FindObject(path);
  // Throwing puts the missing path in the test's failure instead of a null dereference.
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

Inventory_Pet& InventoryTest::Panel() {
  return *Find("InventoryPopup/Panel").GetComponent<Inventory_Pet>();
}

Inventory_Pet_Preview& InventoryTest::Preview() {
  return *Find("InventoryPopup/Panel/Preview").GetComponent<Inventory_Pet_Preview>();
}

Inventory_Slot_Pet_Item& InventoryTest::CellAt(int index) {
  engine::SceneObject& content = Find("InventoryPopup/Panel/Grid/Viewport/Content");
  // at() throws past the last cell, and a negative index becomes a huge size_t and throws too.
  return *content.Children().at(static_cast<size_t>(index))->GetComponent<Inventory_Slot_Pet_Item>();
}

Inventory_Slot_Pet_Item& InventoryTest::CellOf(const std::string& uuid) {
  engine::SceneObject& content = Find("InventoryPopup/Panel/Grid/Viewport/Content");
  for (engine::SceneObject* child : content.Children()) {
    auto* cell = child->GetComponent<Inventory_Slot_Pet_Item>();
    if (cell->Data()->PetUUID.value() == uuid) return *cell;
  }
  throw std::runtime_error("no cell holds " + uuid);
}

std::string InventoryTest::Text(const std::string& path) {
  return Find(path).GetComponent<engine::Text>()->GetText();
}

bool InventoryTest::Shown(const std::string& path) {
  // False also when a parent is hidden. A path that does not exist throws instead.
  return Find(path).ActiveInHierarchy();
}

std::string InventoryTest::Toast() {
  ostrel::UINotificationText* toast = ostrel::UINotificationText::Current();
  return toast && toast->text() ? toast->text()->GetText() : std::string();
}

}  // namespace game::test
