/*
 * Checks how keys, clicks and a missing joystick turn into climb, movement and jump input, and how
 * the factory reuses, replaces, wraps and recognises the providers on a character. Key events are
 * injected and read after a frame, while button clicks are read straight away. The factory tests
 * look at the components left on the object as well as at the returned pointer.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/default_input_provider.h"
#include "game/climbing/input/input_provider_factory.h"
#include "game/climbing/input/joystick_input_provider.h"
#include "game/climbing/input/jump_button.h"
#include "tests/engine/engine_fixture.h"

namespace game::test {

using InputType = InputProviderFactory::InputType;

class InputProviderTest : public engine::test::EngineTest {
 protected:
  // Runs a frame after the event so that the provider sees it. The test must set `input` first, as
  // SetUp leaves it null.
  void Key(engine::InputEvent::Type type, const char* key) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    input->Inject(e);
    Frames(1);
  }
  engine::SceneObject& Character() { return Active().CreateObject("Character"); }
  engine::Input* input = nullptr;
};

TEST_F(InputProviderTest, KeyboardClimbsWhileUpIsHeldAndSeesAJumpOnlyInItsFrame) {
  input = &runtime->AddModule(std::make_unique<engine::Input>());
  auto& provider = Character().AddComponent<DefaultInputProvider>();
  Key(engine::InputEvent::Type::KeyDown, "W");
  EXPECT_EQ(provider.GetClimbInput(), 1);
  EXPECT_EQ(provider.GetMovementInput(), glm::vec2(0, 1));
  // W is never released, so climbing stays at 1 while the jump from Space lasts a single frame.
  Key(engine::InputEvent::Type::KeyDown, "Space");
  EXPECT_TRUE(provider.JumpPressed());
  Frames(1);
  EXPECT_FALSE(provider.JumpPressed());
  EXPECT_EQ(provider.GetClimbInput(), 1);
}

TEST_F(InputProviderTest, TwoJumpClicksBeforeAReadGiveOneJumpAndNoJoystickGivesZeroInput) {
  engine::SceneObject& jump = Active().CreateObject("Jump");
  auto& button = jump.AddComponent<engine::Button>();
  jump.AddComponent<JumpButton>();
  auto& provider = Character().AddComponent<JoystickInputProvider>();
  // Taken before the first frame, because the provider reports the missing joystick during it.
  int errors = engine::Log::ErrorCount();
  Frames(1);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);  // the missing joystick
  // Clicks set a flag and are not counted: the first read returns true and clears it, so the
  // second returns false.
  button.Click();
  button.Click();
  EXPECT_TRUE(provider.JumpPressed());
  EXPECT_FALSE(provider.JumpPressed());
  EXPECT_EQ(provider.GetMovementInput(), glm::vec2(0));
  EXPECT_EQ(provider.GetClimbInput(), 0);
}

TEST_F(InputProviderTest, TheFactoryKeepsAProviderOfTheAskedKindAndReplacesAnyOther) {
  engine::SceneObject& o = Character();
  IInputProvider* joystick = InputProviderFactory::CreateInputProvider(&o, InputType::Joystick);
  // Asking again for the kind already present must return the same component, so pointers held
  // elsewhere stay valid.
  EXPECT_EQ(InputProviderFactory::CreateInputProvider(&o, InputType::Joystick), joystick);
  EXPECT_EQ(o.GetComponents<IInputProvider>().size(), 1u);
  EXPECT_EQ(InputProviderFactory::GetCurrentInputType(&o), InputType::Joystick);

  // Touch is served by the keyboard provider. The old joystick provider is still on the object
  // until the frame ends, so the count is checked only after it.
  IInputProvider* keyboard = InputProviderFactory::CreateInputProvider(&o, InputType::Touch);
  EXPECT_NE(dynamic_cast<DefaultInputProvider*>(keyboard), nullptr);
  Frames(1);  // the joystick provider goes at the end of the frame
  EXPECT_EQ(o.GetComponents<IInputProvider>().size(), 1u);

  // Joystick is asked for, yet the default provider already there is kept and wrapped. Two
  // providers now sit on the object, and the decorator decides the reported type.
  IInputProvider* decorator = InputProviderFactory::CreateAutoClimbInputProvider(&o, InputType::Joystick);
  EXPECT_NE(dynamic_cast<AutoClimbInputProvider*>(decorator), nullptr);
  EXPECT_EQ(o.GetComponents<DefaultInputProvider>().size(), 1u);  // wrapped, not replaced
  EXPECT_EQ(InputProviderFactory::GetCurrentInputType(&o), InputType::AutoClimb);
  EXPECT_EQ(InputProviderFactory::CreateInputProvider(nullptr, InputType::Default), nullptr);
}

TEST_F(InputProviderTest, OnlyABothProviderIsNotRecognised) {
  engine::SceneObject& o = Character();
  // Valid and recognised are separate questions: this provider has no matching input type but
  // passes validation, which a null pointer does not.
  o.AddComponent<BothInputProvider>();
  EXPECT_EQ(InputProviderFactory::GetCurrentInputType(&o), std::nullopt);
  EXPECT_TRUE(InputProviderFactory::ValidateInputProvider(o.GetComponent<IInputProvider>()));
  EXPECT_FALSE(InputProviderFactory::ValidateInputProvider(nullptr));
}

}  // namespace game::test
