#pragma once
// Auto-climb: once switched on, full upward climb input whenever the character is on a ladder and the player
// is not pushing the control. One free use per device, counted in the preference store; later uses cost a
// rewarded advertisement (the HUD button decides). It lasts at most one climb.

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class ClimbController;
class IInputProvider;

class IAutoClimbController {
 public:
  virtual ~IAutoClimbController() = default;
  virtual bool IsAutoClimbing() const = 0;
  virtual bool CanStartAutoClimb() const = 0;
  virtual bool HasFreeAutoClimbsLeft() const = 0;
  virtual int RemainingFreeAutoClimbs() const = 0;
  virtual void StartAutoClimb() = 0;
  virtual void StartAutoClimbWithFreeUse() = 0;
  virtual void StopAutoClimb() = 0;
  virtual float GetAutoClimbInput() = 0;
  virtual void ResetFreeAutoClimbs() = 0;
  virtual engine::Event<bool>& OnAutoClimbStateChanged() = 0;
  virtual engine::Event<int>& OnFreeAutoClimbsChanged() = 0;
};

class AutoClimbController : public engine::Behaviour, public IAutoClimbController {
 public:
  static void Describe(engine::Fields<AutoClimbController>& fields);
  static inline const std::string FREE_AUTO_CLIMBS_KEY = "FreeAutoClimbsUsed";

  bool IsAutoClimbing() const override { return isAutoClimbing; }
  bool CanStartAutoClimb() const override;
  bool HasFreeAutoClimbsLeft() const override { return Used() < maxFreeAutoClimbs; }
  int RemainingFreeAutoClimbs() const override { return std::max(0, maxFreeAutoClimbs - Used()); }
  void StartAutoClimb() override;
  void StartAutoClimbWithFreeUse() override;
  void StopAutoClimb() override;
  void ToggleAutoClimb();
  float GetAutoClimbInput() override;
  void ResetFreeAutoClimbs() override;
  void SetMaxFreeAutoClimbs(int maxFree);
  void SetAutoClimbSpeed(float speed) { autoClimbInputValue = speed; }
  void SetEnableAutoClimbOnLadderEnter(bool enable) { enableAutoClimbOnLadderEnter = enable; }
  engine::Event<bool>& OnAutoClimbStateChanged() override { return onAutoClimbStateChanged; }
  engine::Event<int>& OnFreeAutoClimbsChanged() override { return onFreeAutoClimbsChanged; }

  float autoClimbInputValue = 1;
  bool enableAutoClimbOnLadderEnter = false;
  int maxFreeAutoClimbs = 1;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  int Used() const;
  void SetUsed(int used);
  void SwitchOff();
  void LadderZoneChanged(bool inZone);
  void ClimbEnded();

  engine::Ref<ClimbController> climbController;
  IInputProvider* inputProvider = nullptr;  // a sibling component; checked through inputProviderRef
  engine::Ref<engine::Component> inputProviderRef;
  bool isAutoClimbing = false;
  bool bound = false;
  engine::Event<bool> onAutoClimbStateChanged;
  engine::Event<int> onFreeAutoClimbsChanged;
};

}  // namespace game
