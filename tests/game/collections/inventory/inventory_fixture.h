#pragma once
// The inventory on a real interface: the shipped popup, cell and confirm templates over a content folder that
// mirrors the shipped one except for a small pet catalogue of its own (factors 1, 2, 3, 4 and 8, a Divine and
// a Unique kind, two craft levels), a 60-slot grid and known rarity frames. Input goes in as finger events.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/runtime.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
class Input;
class SceneObject;
class UiSystem;
}  // namespace engine
namespace ostrel {
class Popup;
}

namespace game {

class Inventory_Pet;
class Inventory_Pet_Preview;
class Inventory_Slot_Pet_Item;

namespace test {

/// The frame the fixture's rarity looks give an empty cell.
inline constexpr const char* kEmptyFrame = "sprites/joystick_base.svg";

class InventoryTest : public engine::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A new engine on the same data and content folders: every record is read back from its file.
  void Restart();
  /// Adds an owned pet of a fixture kind ("c1", "c2", "c3", "e4", "l8", "div", "uni") and returns its UUID.
  std::string Add(const std::string& id);
  /// Opens the inventory popup through its template and waits until it takes input.
  ostrel::Popup& Open();
  /// Closes the top popup with the back key and lets it finish.
  void Back();
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  void Press(engine::SceneObject& object);
  void Release(engine::SceneObject& object);
  void Tap(engine::SceneObject& object);
  void Tap(const std::string& path) { Tap(Find(path)); }
  void Hold(engine::SceneObject& object, double seconds);
  /// Presses `object`, drags the finger by `by` pixels over ten frames, rests `rest` seconds and lifts it.
  void Drag(engine::SceneObject& object, glm::vec2 by, double rest);

  engine::SceneObject& Find(const std::string& path);
  Inventory_Pet& Panel();
  Inventory_Pet_Preview& Preview();
  /// The cell shown at grid position `index`.
  Inventory_Slot_Pet_Item& CellAt(int index);
  /// The cell holding `uuid`.
  Inventory_Slot_Pet_Item& CellOf(const std::string& uuid);
  std::string Text(const std::string& path);
  bool Shown(const std::string& path);
  /// The toast's text, or empty when none was shown.
  std::string Toast();

  engine::Input* input = nullptr;
  engine::UiSystem* ui = nullptr;
  std::filesystem::path content;
  std::filesystem::path shipped;  ///< The game's own content folder.

 private:
  void StartEngine();
  void BuildContent();
  void Pointer(int phase, glm::vec2 position);
};

}  // namespace test
}  // namespace game
