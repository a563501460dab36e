#pragma once
// The kinematic player's input collector: each frame it reads the keyboard axes, the on-screen joystick, Space
// and the jump button, fills the player record with the camera's rotation, applies the movement override and the
// control lock, and hands the record to the controller; each late frame it turns the look-area drag (or the
// arrow keys) into camera input.

#include "engine/ui/pointer_events.h"
#include "framework/core/mono_cached.h"
#include "game/climbing/characters/character_kc_inputs.h"

namespace game {

class Player;

class PlayerControl : public ostrel::MonoCached, public ICharacterControllable {
 public:
  static void Describe(engine::Fields<PlayerControl>& fields);

  CharacterKCInputPlayer& Inputs() { return _input; }
  bool useMobileControl() const { return _useMobileControl; }
  glm::vec3 GetMovementInput() const { return {_input.moveAxisRight, 0, _input.moveAxisForward}; }
  void SetEnabled(bool isEnabled);

  void SetOverrideMovement(bool isOverride) override { _isOverrideMovement = isOverride; }
  void OverrideMovement(const glm::vec3& input) override {
    _overrideMoveX = input.x;
    _overrideMoveY = input.z;
  }
  void SetLockControl(bool isLocked) override { _isLockControl = isLocked; }
  void ForceCrouch() override;
  void ForceUncrouch() override;
  void SetJumpable(bool isJumpable) override { _isJumpable = isJumpable; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void OnCharacterDeath();
  void OnLookDrag(engine::PointerEventData& data);
  void OnLookDragEnd(engine::PointerEventData& data);
  void OnJumpDown();
  void OnJumpUp();
  void Subscribe(bool on);

  engine::Ref<Player> _player;
  float _lookSensitive = 20;
  bool _useMobileControl = false;
  CharacterKCInputPlayer _input;
  bool _inputActionConsumed = true;
  bool _inputTouchActionDown = false;
  bool _inputActionJetpackDown = false;
  float _inputLookX = 0;
  float _inputLookY = 0;
  float _inputMoveX = 0;
  float _inputMoveY = 0;
  bool _isOverrideMovement = false;
  float _overrideMoveX = 0;
  float _overrideMoveY = 0;
  bool _isLockControl = false;
  bool _isJumpable = true;
  bool _jumpButtonHeld = false;  // the jump button is under a finger (the jetpack is flown with it)
  bool _subscribed = false;
};

}  // namespace game
