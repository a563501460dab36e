#pragma once
// The on-screen jump button: a thin wrapper over the interface button on its object, through which the
// joystick input providers hear its clicks. When created it drops every listener added to the click at run time
// (listeners bound in content stay), so a reloaded HUD never calls a provider of a previous scene.

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"

namespace game {

class JumpButton : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<JumpButton>& fields);
  /// Adds a click listener that is dropped once `owner` is destroyed. Nothing without a button.
  void AddAction(const engine::Object& owner, std::function<void()> action);
  engine::Button* GetButton() const { return button.Get(); }

 protected:
  void OnAwake() override;

 private:
  engine::Ref<engine::Button> button;
};

}  // namespace game
