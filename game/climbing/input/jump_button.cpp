/*
 * Resolves the button beside it on creation, clears that button's run-time click listeners, and
 * then passes new actions on to it.
 */
#include "game/climbing/input/jump_button.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace game {

VANTER_TYPE(game::JumpButton, "Torvane.Character.UI.JumpButton", engine::Behaviour);

void JumpButton::Describe(engine::Fields<JumpButton>& fields) {
  fields.Add("button", &JumpButton::button);
}

void JumpButton::OnAwake() {
  if (!button) button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  if (!button) {
    engine::Log::Error("JumpButton on \"{}\" needs a Button on the same object", Owner().Name());
    return;
  }
  // Must run before the first AddAction, since it would remove those listeners as well. A button
  // without this component beside it is not cleared here.
  button->onClick.RemoveAllListeners();
}

void JumpButton::AddAction(const engine::Object& owner, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, std::move(action));
}

}  // namespace game
