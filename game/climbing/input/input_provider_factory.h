#pragma once
// Creates and composes the input providers of a climbing character for scene set-up code. The player's own
// auto-climb set-up uses GetCurrentInputType and CreateAutoClimbInputProvider; the rest is there for scenes
// that build a character at run time. Unknown or unavailable kinds fall back to the keyboard provider.

#include <cstdint>
#include <optional>

namespace engine {
class SceneObject;
}

namespace game {

class IInputProvider;

class InputProviderFactory {
 public:
  enum class InputType : int32_t { Default = 0, Joystick = 1, Touch = 2, Custom = 3, AutoClimb = 4 };

  /// Returns the object's provider of that kind when it has one; otherwise replaces every provider on the
  /// object by a new one of that kind. Null (with an error) for no object.
  static IInputProvider* CreateInputProvider(engine::SceneObject* object, InputType inputType);
  /// The object's first provider, or a new one of the kind that suits the object and the platform.
  static IInputProvider* CreateAutoInputProvider(engine::SceneObject* object);
  /// AutoClimb, Default or Joystick by the providers present; nothing otherwise (BothInputProvider included).
  static std::optional<InputType> GetCurrentInputType(engine::SceneObject* object);
  /// The object's auto-climb decorator, made over its first other provider (or a new one of baseInputType).
  static IInputProvider* CreateAutoClimbInputProvider(engine::SceneObject* object, InputType baseInputType);
  /// Asks the provider all three questions once (a latched jump is consumed); false when missing or throwing.
  static bool ValidateInputProvider(IInputProvider* provider);

 private:
  /// Touch devices get the on-screen joystick by default; the game ships for desktop builds here.
  static constexpr bool kIsMobilePlatform = false;

  static IInputProvider* CreateJoystickInputProvider(engine::SceneObject& object);
  static IInputProvider* GetExistingInputProvider(engine::SceneObject& object, InputType inputType);
  static void RemoveExistingInputProviders(engine::SceneObject& object);
  static IInputProvider* GetExistingBaseInputProvider(engine::SceneObject& object);
};

}  // namespace game
