/*
 * Finds the player's auto-climb and climb controllers, listens to their events and drives the
 * button from them. References are resolved and the click is hooked on awake, the controller
 * events are bound on start and released on destroy. The bound references record where the
 * handlers were added, separately from the references in use, so removal reaches the right object
 * even after a controller has been swapped. The auto-climb state is not cached: every refresh asks
 * the controller again.
 */
#include "game/climbing/input/auto_climb_ui.h"

#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/rewarded_ad.h"

namespace game {

VANTER_TYPE(game::AutoClimbUI, "Torvane.Character.UI.AutoClimbUI", engine::Behaviour);

namespace {
constexpr float kPressedShade = 0.9f;  // the pressed colour is the normal one, a tenth darker (alpha too)
}

void AutoClimbUI::Describe(engine::Fields<AutoClimbUI>& fields) {
  fields.Add("autoClimbButton", &AutoClimbUI::autoClimbButton)
      .Add("normalSprite", &AutoClimbUI::normalSprite)
      .Add("activeSprite", &AutoClimbUI::activeSprite)
      .Add("adsIcon", &AutoClimbUI::adsIcon);
}

IAutoClimbController* AutoClimbUI::Controller() const {
  return dynamic_cast<IAutoClimbController*>(autoClimbController.Get());
}

void AutoClimbUI::OnAwake() {
  if (engine::SceneObject* player = engine::Engine().FindWithTag("Player")) {
    autoClimbController =
        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(player->GetComponent<IAutoClimbController>()));
    climbController = engine::Ref<ClimbController>(player->GetComponent<ClimbController>());
  }
  // Fallback for when the tagged player is absent or carries no controller. It searches for the
  // concrete AutoClimbController, so another implementation of the interface is found only on the
  // player or has to be set through SetAutoClimbController.
  if (!autoClimbController)
    autoClimbController = engine::Ref<engine::Component>(engine::Engine().FindObjectOfType<AutoClimbController>());
  if (!climbController)
    climbController = engine::Ref<ClimbController>(engine::Engine().FindObjectOfType<ClimbController>());
  if (engine::Button* button = autoClimbButton.Get()) button->onClick.AddListener(this, &AutoClimbUI::ToggleAutoClimb);
}

void AutoClimbUI::OnStart() {
  BindController();
  if (ClimbController* climb = climbController.Get()) {
    climb->OnClimbStart.Add(this, &AutoClimbUI::ClimbStarted);
    climb->OnClimbEnd.Add(this, &AutoClimbUI::ClimbEnded);
    boundClimb = climbController;
  }
  // The events report changes only, so the first look of the button has to be set here.
  RefreshButton();
}

void AutoClimbUI::OnDestroy() {
  UnbindController();
  if (ClimbController* climb = boundClimb.Get()) {
    climb->OnClimbStart.Remove(this, &AutoClimbUI::ClimbStarted);
    climb->OnClimbEnd.Remove(this, &AutoClimbUI::ClimbEnded);
  }
}

// Releasing the old binding first lets this run repeatedly without adding the handlers twice.
// Without a controller it leaves nothing bound.
void AutoClimbUI::BindController() {
  UnbindController();
  if (IAutoClimbController* controller = Controller()) {
    controller->OnAutoClimbStateChanged().Add(this, &AutoClimbUI::StateChanged);
    controller->OnFreeAutoClimbsChanged().Add(this, &AutoClimbUI::FreeUsesChanged);
    boundController = autoClimbController;
  }
}

void AutoClimbUI::UnbindController() {
  if (auto* controller = dynamic_cast<IAutoClimbController*>(boundController.Get())) {
    controller->OnAutoClimbStateChanged().Remove(this, &AutoClimbUI::StateChanged);
    controller->OnFreeAutoClimbsChanged().Remove(this, &AutoClimbUI::FreeUsesChanged);
  }
  // Cleared even when the controller is already gone, so a second call does nothing.
  boundController = nullptr;
}

void AutoClimbUI::SetAutoClimbController(IAutoClimbController* controller) {
  autoClimbController = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(controller));
  BindController();
  RefreshButton();
}

void AutoClimbUI::SetClimbController(ClimbController* controller) {
  climbController = engine::Ref<ClimbController>(controller);
}

void AutoClimbUI::ToggleAutoClimb() {
  IAutoClimbController* controller = Controller();
  if (!controller) return;
  // Stopping is tested before CanStartAutoClimb, so a running auto-climb can be switched off even
  // when a new start would be refused.
  if (controller->IsAutoClimbing()) {
    controller->StopAutoClimb();
    return;
  }
  if (!controller->CanStartAutoClimb()) return;
  if (controller->HasFreeAutoClimbsLeft()) {
    controller->StartAutoClimbWithFreeUse();
    return;
  }
  // The answer may come frames later: the HUD or the player may be gone by then.
  engine::Ref<engine::Component> target = autoClimbController;
  // Captures the reference by value and not this object, so the callback does not depend on the
  // button's lifetime. Without a reward nothing starts.
  RewardedAd::Show([target](bool rewarded) {
    if (auto* c = dynamic_cast<IAutoClimbController*>(target.Get()); c && rewarded) c->StartAutoClimb();
  });
}

void AutoClimbUI::RefreshButton() {
  engine::Button* button = autoClimbButton.Get();
  IAutoClimbController* controller = Controller();
  if (!button || !controller) return;
  bool on = controller->IsAutoClimbing();
  auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic());
  // The target graphic may be unset or another kind of graphic; the image on the button's own
  // object then takes the sprite.
  if (!image) image = button->GetComponent<engine::Image>();
  if (image) image->SetSprite(on ? activeSprite : normalSprite);
  engine::Color normal = button->NormalColor();
  // Derived from the normal colour, which is passed back unchanged, so repeated refreshes do not
  // darken the button further: a normal channel of 1.0 gives 0.9 each time.
  engine::Color pressed = engine::Color::FromVec(normal.Vec() * kPressedShade);
  button->SetColors(normal, normal, pressed, button->DisabledColor());
  // The mark is hidden while auto-climb runs, because a tap then stops it and costs nothing.
  if (engine::SceneObject* icon = adsIcon.Get()) icon->SetActive(!controller->HasFreeAutoClimbsLeft() && !on);
}

// Switches the button's whole object. OnStart does not touch it, so the authored visibility holds
// until the first climb event.
void AutoClimbUI::ClimbStarted() {
  if (engine::Button* button = autoClimbButton.Get()) button->Owner().SetActive(true);
}

void AutoClimbUI::ClimbEnded() {
  if (engine::Button* button = autoClimbButton.Get()) button->Owner().SetActive(false);
}

}  // namespace game
