#pragma once
// Crouching of a kinematic character: the motor's capsule shrinks to a share of its height, the ground speed
// slows and the animator blends to the crouch.

namespace engine {
template <class T>
class Fields;
}

namespace game {

class CharacterKC;

class CharacterKCCrouching {
 public:
  static void Describe(engine::Fields<CharacterKCCrouching>& fields);

  float CapsuleHeightPercent = 0.66f;
  float SlowSpeedMultiple = 0.5f;
  float SpeedUpMoveMotionSpeed = 2;

  /// Keeps the controller and records the capsule's dimensions as the base.
  void Init(CharacterKC& character);
  void CrouchDown();
  void CrouchUp();
  bool IsCrouching() const { return _isCrouching; }
  float BaseRadius() const { return _baseRadius; }
  float BaseHeight() const { return _baseHeight; }
  float BaseYOffset() const { return _baseYOffset; }

 private:
  CharacterKC* _character = nullptr;
  float _baseRadius = 0.5f;
  float _baseHeight = 2;
  float _baseYOffset = 1;
  float _baseSlowSpeedMultiple = 1;
  bool _isCrouching = false;
};

}  // namespace game
