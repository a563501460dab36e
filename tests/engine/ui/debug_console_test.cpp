// The debug console without a display: its panel takes the pointers over it and leaves the rest to the
// interface, its Hide button and F1 hide and show it, and every change is announced once.

#include "engine/ui/debug_console.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class DebugConsoleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = &runtime->AddModule(std::make_unique<Input>());
    runtime->AddModule(std::make_unique<UiSystem>()).SetScreenSize({1280, 720});
    console = &runtime->AddModule(std::make_unique<DebugConsole>(""));
    console->onPanelVisibilityChanged.Add([this](bool visible) { changes.push_back(visible); });
    Frames(1);
  }
  void Tap(glm::vec2 at) {
    for (auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
      InputEvent e;
      e.type = type;
      e.pointerId = 1;
      e.position = at;
      input->Inject(e);
      Frames(1);
    }
  }
  void Key(const std::string& key) {
    for (auto type : {InputEvent::Type::KeyDown, InputEvent::Type::KeyUp}) {
      InputEvent e;
      e.type = type;
      e.key = key;
      input->Inject(e);
      Frames(1);
    }
  }
  Input* input = nullptr;
  DebugConsole* console = nullptr;
  std::vector<bool> changes;
};

TEST_F(DebugConsoleTest, ThePanelTakesOnlyThePointersOverIt) {
  ASSERT_TRUE(console->IsPanelVisible());
  glm::vec2 button = console->ToggleButtonCentre();
  EXPECT_TRUE(console->Covers(button));
  EXPECT_FALSE(console->Covers({1000, 360}));
  Tap({1000, 360});
  EXPECT_EQ(input->TouchCount(), 1);  // the game saw that finger
  EXPECT_TRUE(changes.empty());
  Tap(button);
  EXPECT_FALSE(console->IsPanelVisible());
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  // Hidden, only the small tab remains from the next frame on, and it opens the panel again.
  Frames(1);
  EXPECT_FALSE(console->Covers(button));
  Tap(console->ToggleButtonCentre());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(DebugConsoleTest, TheToggleKeyIsTheConsolesAlone) {
  Key(DebugConsole::kToggleKey);
  EXPECT_FALSE(console->IsPanelVisible());
  EXPECT_FALSE(input->GetKeyUp(DebugConsole::kToggleKey));
  Key(DebugConsole::kToggleKey);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  console->SetPanelVisible(true);  // no change, no notice
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace engine
