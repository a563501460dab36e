#pragma once
// The HUD's auto-climb button, shown while the player climbs. A tap switches auto-climb on (the free use first,
// then for a rewarded advertisement) or off; the button shows which, and an advertisement mark when the next
// use costs one.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"

namespace game {

class ClimbController;
class IAutoClimbController;

class AutoClimbUI : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<AutoClimbUI>& fields);
  void ToggleAutoClimb();
  /// Unbinds from the old controller, binds to this one and refreshes the button.
  void SetAutoClimbController(IAutoClimbController* controller);
  /// Takes the reference only; the climb events stay bound where they were.
  void SetClimbController(ClimbController* controller);

  engine::Ref<engine::Button> autoClimbButton;
  std::string normalSprite;                  ///< Button sprite while auto-climb is off.
  std::string activeSprite;                  ///< While it is on.
  engine::Ref<engine::SceneObject> adsIcon;  ///< Shown when the next use costs an advertisement.

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  IAutoClimbController* Controller() const;
  void BindController();
  void UnbindController();
  void RefreshButton();
  void StateChanged(bool on) { RefreshButton(); }
  void FreeUsesChanged(int remaining) { RefreshButton(); }
  void ClimbStarted();
  void ClimbEnded();

  engine::Ref<engine::Component> autoClimbController;  // an IAutoClimbController
  engine::Ref<ClimbController> climbController;
  engine::Ref<engine::Component> boundController;
  engine::Ref<ClimbController> boundClimb;
};

}  // namespace game
