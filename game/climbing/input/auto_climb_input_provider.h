#pragma once
// Wraps the player's own input provider: movement and jump pass through, and while auto-climb runs and the
// player does not push, the climb input becomes auto-climb's.

#include "engine/scene/behaviour.h"
#include "game/climbing/input/input_provider.h"

namespace game {

class IAutoClimbController;

class AutoClimbInputProvider : public engine::Behaviour, public IInputProvider {
 public:
  static void Describe(engine::Fields<AutoClimbInputProvider>& fields);

  glm::vec2 GetMovementInput() override;
  bool JumpPressed() override;
  float GetClimbInput() override;
  /// Takes `provider` as the base when it is a component; otherwise nothing changes.
  void SetBaseInputProvider(IInputProvider* provider);

 protected:
  void OnAwake() override;

 private:
  IInputProvider* Base() const;
  IAutoClimbController* Auto() const;

  engine::Ref<engine::Component> baseInputProvider;  // designer-set or found
  engine::Ref<engine::Component> autoClimbController;
};

}  // namespace game
