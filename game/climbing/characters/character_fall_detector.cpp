/*
 * Kills a character that drops too far below the last height it stood at, and carries out falls
 * announced on the bus. OnUpdate keeps that height current and compares against it. A fall event
 * takes a separate path: it starts the falling animation and sound, then switches the motor's
 * ground solving off until a routine restores it. While solving is off, _groundSolvingMotor names
 * the motor concerned, so that OnDisable can restore it if the routine is cut short.
 */
#include "game/climbing/characters/character_fall_detector.h"

#include "engine/physics/kinematic_character_motor.h"
#include "engine/scene/transform.h"
#include "framework/core/extensions_list.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_animator.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::CharacterFallDetector, "Game.CharacterFallDetector", game::CharacterComponent);

namespace {
constexpr float kFallUngroundSeconds = 0.1f;
constexpr double kFallGroundSolvingOffSeconds = 0.5;  ///< Game time.
}  // namespace

void CharacterFallDetector::Describe(engine::Fields<CharacterFallDetector>& f) {
  f.Add("_threshold", &CharacterFallDetector::_threshold).Add("sfx", &CharacterFallDetector::sfx);
}

void CharacterFallDetector::OnAwake() {
  if (CharacterBase* character = Character()) {
    character->EventRevive.Add(this, &CharacterFallDetector::OnCharacterRevive);
    _subscribed = engine::Ref<CharacterBase>(character);
  }
  // The bus is shared by all characters, so the handler drops events that name another one.
  ostrel::StaticBus<Event_Character_Fall>::Subscribe(this, &CharacterFallDetector::StaticBus_Character_Fall);
}

void CharacterFallDetector::OnDestroy() {
  if (CharacterBase* character = _subscribed.Get())
    character->EventRevive.Remove(this, &CharacterFallDetector::OnCharacterRevive);
  ostrel::StaticBus<Event_Character_Fall>::Unsubscribe(this, &CharacterFallDetector::StaticBus_Character_Fall);
}

void CharacterFallDetector::OnUpdate() {
  CharacterBase* character = Character();
  if (!character) return;
  glm::vec3 position = character->GetTransform().Position();
  if (character->IsStableOnGround() || character->IsClimbingLadder()) {
    // A ladder counts as ground, so a long climb down never adds up to a fall. With a threshold of
    // 10 and a last height of 12, reaching y = 2 is still survived, while y = 1 makes the drop 11
    // and kills.
    _groundY = position.y;
  } else if (_groundY - position.y > _threshold && !character->IsState("Death")) {
    // The state test above keeps a dead character that goes on falling from being killed again
    // every frame.
    character->Kill();
  }
  // The falling sound travels with the character while its player exists.
  if (ostrel::AudioScript* player = _asFall.Get()) player->GetTransform().SetPosition(position);
}

void CharacterFallDetector::OnCharacterRevive() {
  // Measures the next fall from the revive position. With the old height of 50 kept, a revive at 5
  // and a threshold of 20 would read as a drop of 45 and kill at once. The character must
  // therefore already have been moved when the event is raised.
  if (CharacterBase* character = Character()) _groundY = character->GetTransform().Position().y;
  _asFall.Stop();
}

void CharacterFallDetector::FallingSfx() {
  // Stops the previous sound even when the list is empty, so two falls never sound together.
  _asFall.Stop();
  if (sfx.empty()) return;
  _asFall = ostrel::AudioPlayback(ostrel::AudioManager::Play(ostrel::ExtensionsList::GetRandom(sfx).Get()));
}

void CharacterFallDetector::StaticBus_Character_Fall(const Event_Character_Fall* e) {
  CharacterBase* character = Character();
  if (!e || !character || e->Character != character) return;
  if (CharacterAnimator* animator = character->Animator()) animator->SetFalling(true);
  engine::KinematicCharacterMotor* motor = character->Motor();
  if (motor) {
    motor->SetGroundSolvingActivation(false);
    motor->ForceUnground(kFallUngroundSeconds);
  }
  FallingSfx();
  if (!motor) return;
  // The wait belongs to this component, so it ends with it (a scene change, DisableDieByFalling); OnDisable
  // then gives the motor its ground back at once.
  StopRoutine(_groundSolvingWait);
  // A new fall replaces a running wait: falls at 0 s and 0.3 s bring solving back at 0.8 s, not at
  // 0.5 s.
  _groundSolvingMotor = engine::Ref<engine::KinematicCharacterMotor>(motor);
  _groundSolvingWait = StartRoutine(RestoreGroundSolving(_groundSolvingMotor));
}

engine::Task<> CharacterFallDetector::RestoreGroundSolving(engine::Ref<engine::KinematicCharacterMotor> motor) {
  co_await engine::Seconds(kFallGroundSolvingOffSeconds);
  // Cleared once the wait is over, so a later OnDisable leaves this motor alone.
  _groundSolvingMotor = nullptr;
  if (engine::KinematicCharacterMotor* m = motor.Get()) m->SetGroundSolvingActivation(true);
}

void CharacterFallDetector::OnDisable() {
  // A motor left without ground solving would never stand again.
  if (engine::KinematicCharacterMotor* motor = _groundSolvingMotor.Get()) motor->SetGroundSolvingActivation(true);
  _groundSolvingMotor = nullptr;
}

}  // namespace game
