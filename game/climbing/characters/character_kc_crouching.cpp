/*
 * Switches a character between its full capsule and a shortened one, along with its speed
 * multiplier and animator settings. Init has to run first: it stores the controller and the
 * motor's dimensions, and both crouching and standing up compute from those stored values, so
 * repeated crouches do not compound the shrink. The speed multiplier is saved at the moment of
 * crouching and put back on standing up.
 */
#include "game/climbing/characters/character_kc_crouching.h"

#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_kc.h"

namespace game {

VANTER_RECORD(game::CharacterKCCrouching, "Game.CharacterKCCrouching");

void CharacterKCCrouching::Describe(engine::Fields<CharacterKCCrouching>& fields) {
  fields.Add("CapsuleHeightPercent", &CharacterKCCrouching::CapsuleHeightPercent)
      .Add("SlowSpeedMultiple", &CharacterKCCrouching::SlowSpeedMultiple)
      .Add("SpeedUpMoveMotionSpeed", &CharacterKCCrouching::SpeedUpMoveMotionSpeed);
}

void CharacterKCCrouching::Init(CharacterKC& character) {
  _character = &character;
  if (engine::KinematicCharacterMotor* motor = character.Motor()) {
    _baseRadius = motor->CapsuleRadius();
    _baseHeight = motor->CapsuleHeight();
    _baseYOffset = motor->CapsuleYOffset();
  }
}

void CharacterKCCrouching::CrouchDown() {
  if (!_character) return;
  _isCrouching = true;
  _baseSlowSpeedMultiple = _character->slowSpeedMultiple;
  // Height and vertical offset shrink by the same share, which keeps the feet in place: a height
  // of 2 with offset 1 becomes 1.32 with offset 0.66 at a share of 0.66.
  if (engine::KinematicCharacterMotor* motor = _character->Motor())
    motor->SetCapsuleDimensions(_baseRadius, CapsuleHeightPercent * _baseHeight, CapsuleHeightPercent * _baseYOffset);
  _character->slowSpeedMultiple = SlowSpeedMultiple;
  if (CharacterAnimator* animator = _character->CharacterAnimator()) {
    animator->SetCrouching(true);
    animator->SetMoveMotionSpeed(SpeedUpMoveMotionSpeed);
  }
}

void CharacterKCCrouching::CrouchUp() {
  // Without a crouch in progress there is no saved multiplier to put back.
  if (!_character || !_isCrouching) return;
  _isCrouching = false;
  // The full capsule comes back without a test that it fits under whatever is above.
  if (engine::KinematicCharacterMotor* motor = _character->Motor())
    motor->SetCapsuleDimensions(_baseRadius, _baseHeight, _baseYOffset);
  _character->slowSpeedMultiple = _baseSlowSpeedMultiple;
  if (CharacterAnimator* animator = _character->CharacterAnimator()) {
    animator->SetCrouching(false);
    animator->SetMoveMotionSpeed(1);
  }
}

}  // namespace game
