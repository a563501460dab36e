/*
 * Puts input provider components on a scene object and returns them as interface pointers; they
 * belong to the object, so callers must not delete them. CreateInputProvider replaces the
 * providers present by one of the requested kind, while CreateAutoClimbInputProvider keeps them
 * and wraps the first. CreateAutoInputProvider only chooses a kind and hands over to
 * CreateInputProvider. The factory stores nothing: each answer is worked out from the components
 * found at the time of the call.
 */
#include "game/climbing/input/input_provider_factory.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/joystick.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/default_input_provider.h"
#include "game/climbing/input/joystick_input_provider.h"
#include "game/climbing/movement/auto_climb_controller.h"

namespace game {

using InputType = InputProviderFactory::InputType;

IInputProvider* InputProviderFactory::CreateInputProvider(engine::SceneObject* object, InputType inputType) {
  if (!object) {
    engine::Log::Error("InputProviderFactory: no object to give an input provider");
    return nullptr;
  }
  // Tested before the removal, so a repeated request returns the same component and leaves any
  // other providers alone.
  if (IInputProvider* existing = GetExistingInputProvider(*object, inputType)) return existing;
  RemoveExistingInputProviders(*object);
  switch (inputType) {
    case InputType::Default:
      return &object->AddComponent<DefaultInputProvider>();
    case InputType::Joystick:
      return CreateJoystickInputProvider(*object);
    case InputType::Touch:
    case InputType::Custom:
      engine::Log::Warning("InputProviderFactory: input kind {} is not available; using the keyboard",
                           static_cast<int>(inputType));
      return &object->AddComponent<DefaultInputProvider>();
    case InputType::AutoClimb: {
      // The old providers are destroyed at the end of the frame; the decorator gets a fresh base.
      IInputProvider* base =
          kIsMobilePlatform ? CreateJoystickInputProvider(*object) : &object->AddComponent<DefaultInputProvider>();
      auto& decorator = object->AddComponent<AutoClimbInputProvider>();
      // Sets the base explicitly, because the decorator's own search takes the first other
      // provider on the object, which may be an old one still awaiting destruction.
      decorator.SetBaseInputProvider(base);
      return &decorator;
    }
  }
  // Reached only by a number outside the enum, such as 7 cast to InputType. The old providers are
  // already marked for removal by then, so a replacement is needed here too.
  engine::Log::Warning("InputProviderFactory: unknown input kind {}; using the keyboard", static_cast<int>(inputType));
  return &object->AddComponent<DefaultInputProvider>();
}

IInputProvider* InputProviderFactory::CreateAutoInputProvider(engine::SceneObject* object) {
  if (!object) {
    engine::Log::Error("InputProviderFactory: no object to give an input provider");
    return nullptr;
  }
  if (IInputProvider* first = object->GetComponent<IInputProvider>()) return first;
  engine::Log::Warning("InputProviderFactory: \"{}\" has no input provider; making one", object->Name());
  InputType kind = InputType::Default;
  // An auto-climb controller decides before the platform does, since the AutoClimb kind chooses
  // its own base by platform.
  if (object->GetComponent<IAutoClimbController>()) {
    kind = InputType::AutoClimb;
  } else if (kIsMobilePlatform) {
    kind = engine::Engine().FindObjectOfType<engine::Joystick>() ? InputType::Joystick : InputType::Touch;
  }
  return CreateInputProvider(object, kind);
}

std::optional<InputType> InputProviderFactory::GetCurrentInputType(engine::SceneObject* object) {
  if (!object) return std::nullopt;
  // The decorator sits beside its base on the same object, so it must be tested first: a keyboard
  // provider with a decorator reports AutoClimb, not Default. If both plain kinds are present,
  // Default wins.
  if (object->GetComponent<AutoClimbInputProvider>()) return InputType::AutoClimb;
  if (object->GetComponent<DefaultInputProvider>()) return InputType::Default;
  if (object->GetComponent<JoystickInputProvider>()) return InputType::Joystick;
  return std::nullopt;
}

IInputProvider* InputProviderFactory::CreateAutoClimbInputProvider(engine::SceneObject* object,
                                                                   InputType baseInputType) {
  if (!object) {
    engine::Log::Error("InputProviderFactory: no object to give an auto-climb input provider");
    return nullptr;
  }
  if (auto* existing = object->GetComponent<AutoClimbInputProvider>()) return existing;
  // An existing provider is kept as the base, so baseInputType matters only when there is none.
  // Kinds other than Joystick then give a keyboard provider.
  IInputProvider* base = GetExistingBaseInputProvider(*object);
  if (!base)
    base = baseInputType == InputType::Joystick ? CreateJoystickInputProvider(*object)
                                                : &object->AddComponent<DefaultInputProvider>();
  auto& decorator = object->AddComponent<AutoClimbInputProvider>();
  decorator.SetBaseInputProvider(base);
  return &decorator;
}

// Checks only that the three calls return; their values are ignored. An exception not derived from
// std::exception passes through to the caller.
bool InputProviderFactory::ValidateInputProvider(IInputProvider* provider) {
  if (!provider) {
    engine::Log::Error("InputProviderFactory: the input provider is missing");
    return false;
  }
  try {
    provider->GetMovementInput();
    provider->JumpPressed();
    provider->GetClimbInput();
  } catch (const std::exception& e) {
    engine::Log::Error("InputProviderFactory: the input provider failed: {}", e.what());
    return false;
  }
  return true;
}

// The provider is returned even when the scene has no joystick; one can be given later through
// SetJoystick.
IInputProvider* InputProviderFactory::CreateJoystickInputProvider(engine::SceneObject& object) {
  auto& provider = object.AddComponent<JoystickInputProvider>();
  if (auto* stick = engine::Engine().FindObjectOfType<engine::Joystick>()) provider.SetJoystick(stick);
  return &provider;
}

IInputProvider* InputProviderFactory::GetExistingInputProvider(engine::SceneObject& object, InputType inputType) {
  switch (inputType) {
    case InputType::Default:
      return object.GetComponent<DefaultInputProvider>();
    case InputType::Joystick:
      return object.GetComponent<JoystickInputProvider>();
    case InputType::AutoClimb:
      return object.GetComponent<AutoClimbInputProvider>();
    // Touch and Custom have no component of their own here, so CreateInputProvider builds a new
    // keyboard provider on each request for them, even if one is present.
    default:
      return nullptr;
  }
}

// Removes decorators along with plain providers. IInputProvider is not itself a Component, hence
// the cast before the engine can destroy it.
void InputProviderFactory::RemoveExistingInputProviders(engine::SceneObject& object) {
  for (IInputProvider* provider : object.GetComponents<IInputProvider>())
    if (auto* component = dynamic_cast<engine::Component*>(provider)) engine::Engine().Destroy(*component);
}

// Takes the first match in the order GetComponents lists them, passing over decorators so that one
// cannot become the base of another.
IInputProvider* InputProviderFactory::GetExistingBaseInputProvider(engine::SceneObject& object) {
  for (IInputProvider* provider : object.GetComponents<IInputProvider>())
    if (!dynamic_cast<AutoClimbInputProvider*>(provider)) return provider;
  return nullptr;
}

}  // namespace game
