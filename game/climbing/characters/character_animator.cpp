/*
 * Turns the character's movement and life events into animator parameters and states. The animator
 * belongs to the skin, which may load late or change, so it is looked up on demand, cached, and
 * replaced when the renderer reports a new skin; callers do nothing without one. Most setters
 * write at once, but forward speed is only stored as a target and eased toward in OnLateUpdate,
 * and the crouch blend is moved by a tween. An override controller, when assigned, is put on every
 * animator used here.
 */
#include "game/climbing/characters/character_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "framework/core/extensions_animator.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/game_character_skin.h"

namespace game {

VANTER_TYPE(game::CharacterAnimationEvent, "Game.CharacterAnimationEvent", engine::Behaviour);
VANTER_TYPE(game::CharacterAnimator, "Game.CharacterAnimator", game::CharacterComponent);

using engine::Animator;

// The names are hashed once, at static initialisation, so the setters pass integers instead of
// strings. Each must match a parameter of the animator controller exactly.
const int32_t HashDictionary::IsJumping = Animator::StringToHash("IsJumping");
const int32_t HashDictionary::IsFalling = Animator::StringToHash("IsFalling");
const int32_t HashDictionary::IsClimbing = Animator::StringToHash("IsClimbing");
const int32_t HashDictionary::Grounded = Animator::StringToHash("Grounded");
const int32_t HashDictionary::IsGrounded = Animator::StringToHash("IsGrounded");
const int32_t HashDictionary::IsDead = Animator::StringToHash("IsDead");
const int32_t HashDictionary::IsFlyJetpack = Animator::StringToHash("IsFlyJetpack");
const int32_t HashDictionary::VelocityZ = Animator::StringToHash("VelocityZ");
const int32_t HashDictionary::ClimbY = Animator::StringToHash("ClimbY");
const int32_t HashDictionary::CrouchingBlend = Animator::StringToHash("CrouchingBlend");
const int32_t HashDictionary::MoveMotionSpeed = Animator::StringToHash("MoveMotionSpeed");
const int32_t HashDictionary::LeaningBlend = Animator::StringToHash("LeaningBlend");
const int32_t HashDictionary::JumpingBlend = Animator::StringToHash("JumpingBlend");
const int32_t HashDictionary::Blend = Animator::StringToHash("Blend");
const int32_t HashDictionary::TriggerJumping = Animator::StringToHash("TriggerJumping");
const int32_t HashDictionary::TriggerWin = Animator::StringToHash("TriggerWin");
const int32_t HashDictionary::TriggerClimbUp = Animator::StringToHash("TriggerClimbUp");

namespace {

constexpr int kUpperBodyLayer = 1;
constexpr float kCrouchSecondsPerUnit = 0.25f;  ///< Crouch blend tween time per unit of blend.
constexpr float kStopTarget = 0.3f;             ///< Below this forward speed the blend falls at the fast rate.
constexpr float kFastRate = 10;                 ///< Per second.
constexpr float kRate = 5;                      ///< Per second.

/// Plays `state` in the first layer that has it.
void PlayInFirstLayer(Animator& animator, std::string_view state) {
  // Stops at the first layer that accepts the state, so it starts in one layer only. If no layer
  // has it, nothing happens.
  for (int layer = 0; layer < animator.LayerCount(); ++layer)
    if (animator.Play(state, layer)) return;
}

}  // namespace

void CharacterAnimationEvent::Describe(engine::Fields<CharacterAnimationEvent>& fields) {}

void CharacterAnimator::Describe(engine::Fields<CharacterAnimator>& f) {
  f.Add("_overrideController", &CharacterAnimator::_overrideController);
}

void CharacterAnimator::OnAwake() {
  CharacterBase* character = Character();
  // Without a character or renderer there is no subscription, and the lookup in Animator() is then
  // the only way to the skin's animator.
  if (CharacterRenderer* renderer = character ? character->Renderer() : nullptr)
    renderer->OnSkinLoaded.Add(this, &CharacterAnimator::OnSkinLoaded);
}

void CharacterAnimator::OnDestroy() {
  // The tween's setter captures this component, so the tween must not outlive it.
  _tweenSneakOut.Kill();
  CharacterBase* character = Character();
  if (CharacterRenderer* renderer = character ? character->Renderer() : nullptr)
    renderer->OnSkinLoaded.Remove(this, &CharacterAnimator::OnSkinLoaded);
}

Animator* CharacterAnimator::Animator() {
  // An empty cache is retried at each call, so a skin that arrives later is picked up. The result
  // stays null until then.
  if (!_animator) {
    CharacterBase* character = Character();
    CharacterRenderer* renderer = character ? character->Renderer() : nullptr;
    if (Game::CharacterSkin* skin = renderer ? renderer->Skin() : nullptr)
      _animator = engine::Ref<engine::Animator>(skin->Animator());
  }
  return _animator.Get();
}

CharacterAnimationEvent* CharacterAnimator::Event() {
  if (!_event) _event = engine::Ref<CharacterAnimationEvent>(Owner().GetComponentInChildren<CharacterAnimationEvent>());
  return _event.Get();
}

void CharacterAnimator::OnSkinLoaded(Game::CharacterSkin* skin) {
  // Always overwrites the cache, or the setters would go on writing to the old skin's animator. A
  // null skin empties it.
  _animator = engine::Ref<engine::Animator>(skin ? skin->Animator() : nullptr);
  engine::Animator* animator = _animator.Get();
  if (animator && _overrideController && animator->Controller() != _overrideController)
    animator->SetController(_overrideController);
}

void CharacterAnimator::OnLateUpdate() {
  engine::Animator* animator = Animator();
  if (!animator) return;
  // Checked again each late update, which also covers an animator found through the lazy lookup,
  // where OnSkinLoaded did not set the controller.
  if (_overrideController && animator->Controller() != _overrideController)
    animator->SetController(_overrideController);
  // Until SetVelocityZ has been called, the animator's own value is left alone.
  if (!_isVelocityZUpdated) return;
  // Falls quickly toward a near stop, rises or eases at half that rate otherwise.
  float rate = _velocityZ > _velocityZTarget && _velocityZTarget < kStopTarget ? kFastRate : kRate;
  // Closes a share of the gap each frame. At 0.02 s the normal rate gives 5 × 0.02 = 0.1, so from
  // 0 toward 1 the value goes 0.1, then 0.19; a stop from 1 to 0 uses 0.2 and goes to 0.8. The
  // clamp matters in long frames: 10 × 0.25 = 2.5 would overshoot, and is cut to 1, which lands on
  // the target.
  _velocityZ += (_velocityZTarget - _velocityZ) * std::clamp(rate * engine::GameTime().deltaTime, 0.0f, 1.0f);
  animator->SetFloat(HashDictionary::VelocityZ, _velocityZ);
}

void CharacterAnimator::SetJumping(bool isJumping) {
  if (engine::Animator* a = Animator()) a->SetBool(HashDictionary::IsJumping, isJumping);
}
void CharacterAnimator::SetFalling(bool isFalling) {
  if (engine::Animator* a = Animator()) a->SetBool(HashDictionary::IsFalling, isFalling);
}
void CharacterAnimator::SetClimbing(bool isClimbing) {
  if (engine::Animator* a = Animator()) a->SetBool(HashDictionary::IsClimbing, isClimbing);
}
void CharacterAnimator::SetGrounded(bool isGrounded) {
  if (engine::Animator* a = Animator()) a->SetBool(HashDictionary::IsGrounded, isGrounded);
}
// A height of 3 is written as 1.5.
void CharacterAnimator::SetClimbY(float y) {
  // The climb cycle repeats every two units of ladder.
  if (engine::Animator* a = Animator()) a->SetFloat(HashDictionary::ClimbY, y * 0.5f);
}
void CharacterAnimator::SetMoveMotionSpeed(float speed) {
  if (engine::Animator* a = Animator()) a->SetFloat(HashDictionary::MoveMotionSpeed, speed);
}

void CharacterAnimator::SetVelocityZ(float z) {
  // A speed set while there is no animator is dropped, not kept for later.
  if (!Animator()) return;
  _velocityZTarget = z;
  _isVelocityZUpdated = true;
}

float CharacterAnimator::GetVelocityZ() {
  engine::Animator* a = Animator();
  // Returns the eased value the animator holds now, which may lag behind the last speed set.
  return a ? a->GetFloat(HashDictionary::VelocityZ) : 0;
}

void CharacterAnimator::SetCrouching(bool isCrouching) {
  engine::Animator* a = Animator();
  if (!a) return;
  // Starts from the blend the animator shows, not from 0 or 1, so reversing does not jump.
  // Standing up from 0.4 takes 0.4 × 0.25 = 0.1 s, a full change 0.25 s.
  float start = a->GetFloat(HashDictionary::CrouchingBlend);
  float end = isCrouching ? 1.0f : 0.0f;
  // Otherwise the old tween and the new one would both write the same parameter.
  _tweenSneakOut.Kill();
  // A crouch called halfway through a stand-up turns back from where the blend is, at the same pace.
  _tweenSneakOut = engine::tween::To<float>(
                       *this, [start] { return start; },
                       [this](const float& value) {
                         // Asks for the animator at each step instead of capturing it, since the
                         // skin may change while the tween runs.
                         if (engine::Animator* animator = Animator())
                           animator->SetFloat(HashDictionary::CrouchingBlend, value);
                       },
                       end, std::abs(end - start) * kCrouchSecondsPerUnit)
                       .SetEase(engine::Ease::Linear);
}

void CharacterAnimator::SetUpperBodyWeight(float weight) {
  if (engine::Animator* a = Animator()) a->SetLayerWeight(kUpperBodyLayer, weight);
}

void CharacterAnimator::PlayGrounded() {
  if (engine::Animator* a = Animator()) PlayInFirstLayer(*a, "Grounded");
}

void CharacterAnimator::PlayWin() {
  engine::Animator* a = Animator();
  if (!a) return;
  // Takes the upper-body layer out of the mix, so it cannot cover the win animation.
  a->SetLayerWeight(kUpperBodyLayer, 0);
  // Plays a state of this name directly; the trigger parameter with the same name is not set.
  PlayInFirstLayer(*a, "TriggerWin");
}

void CharacterAnimator::PlayRevive() {
  engine::Animator* a = Animator();
  if (!a) return;
  // Both flags are cleared before Grounded is played, so the animator does not enter it still
  // marked as falling or dead.
  if (a->GetBool(HashDictionary::IsFalling)) a->SetBool(HashDictionary::IsFalling, false);
  if (a->GetBool(HashDictionary::IsDead)) a->SetBool(HashDictionary::IsDead, false);
  PlayGrounded();
}

float CharacterAnimator::PlayClimbUp() {
  engine::Animator* a = Animator();
  // A negative result tells the caller that no climb was started.
  if (!a) return -1;
  float length = ostrel::ExtensionsAnimator::GetLength(a, "ClimbUp");
  a->SetTrigger(HashDictionary::TriggerClimbUp);
  return length;
}

void CharacterAnimator::SetAnimator(engine::Ref<engine::AnimatorController> controller) {
  // Does nothing without an animator: the controller is not remembered for a skin that loads
  // later.
  if (engine::Animator* a = Animator()) a->SetController(std::move(controller));
}

}  // namespace game
