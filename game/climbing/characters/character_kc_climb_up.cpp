#include "game/climbing/characters/character_kc_climb_up.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_kc.h"

namespace game {

VANTER_RECORD(game::CharacterKCClimbUp, "Game.CharacterKCClimbUp");

namespace {

constexpr float kCastHeight = 0.75f;         ///< Share of the capsule height where the ledge cast runs (the grip).
constexpr float kClimbExtraTime = 0.25f;     ///< Seconds added to the climb-up clip's length.
constexpr float kLandingResumeDelay = 0.2f;  ///< Seconds after the return to Default before landings count again.
constexpr float kReachTolerance = 1e-4f;     ///< Float slack on the climbable distance.

}  // namespace

void CharacterKCClimbUp::Describe(engine::Fields<CharacterKCClimbUp>& fields) {
  fields.Add("RayOffset", &CharacterKCClimbUp::RayOffset)
      .Add("RayOffsetBackExtra", &CharacterKCClimbUp::RayOffsetBackExtra)
      .Add("DetectLayer", &CharacterKCClimbUp::DetectLayer)
      .Add("DetectionArea", &CharacterKCClimbUp::DetectionArea)
      .Add("ClimbableDstGrace", &CharacterKCClimbUp::ClimbableDstGrace)
      .Add("ClimbUpStandOffset", &CharacterKCClimbUp::ClimbUpStandOffset)
      .Add("DelayCompleteDuration", &CharacterKCClimbUp::DelayCompleteDuration);
}

void CharacterKCClimbUp::Init(CharacterKC& controller) {
  _controller = &controller;
}

glm::vec3 CharacterKCClimbUp::DetectClimbPoint() const {
  engine::KinematicCharacterMotor& motor = *_controller->Motor();
  return motor.TransientPosition() + glm::vec3(0, 1, 0) * motor.CapsuleHeight() * DetectionArea;
}

void CharacterKCClimbUp::DetectClimbUp() {
  engine::KinematicCharacterMotor* motor = _controller ? _controller->Motor() : nullptr;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!motor || !physics) return;
  float h = motor->CapsuleHeight();
  float r = motor->CapsuleRadius();
  glm::vec3 f = motor->CharacterForward();
  engine::QueryFilter filter;
  filter.mask = DetectLayer;
  filter.triggers = engine::QueryTriggers::Ignore;
  filter.ignore = motor;
  glm::vec3 center =
      motor->TransientPosition() + glm::vec3(0, 1, 0) * kCastHeight * h - f * (2 * r + RayOffsetBackExtra);
  std::optional<engine::RaycastHit> hit = physics->BoxCast(center, {r, h / 4, 0.1f}, f, motor->TransientRotation(),
                                                           2 * r + RayOffset + RayOffsetBackExtra, filter);
  _hit = hit.value_or(engine::RaycastHit{});
  _hitCollider = engine::Ref<engine::Collider>(_hit.collider);
  if (!_hit.collider) return;
  glm::vec3 min, max;
  _hit.collider->WorldBounds(min, max);
  if (std::abs(max.y - DetectClimbPoint().y) <= ClimbableDstGrace + kReachTolerance)
    _controller->StateMachine().CurrentState(CharacterKC::State::ClimbUp);
}

void CharacterKCClimbUp::Kill() {
  _sequence.Kill();
}

void CharacterKCClimbUp::ClimbUp() {
  engine::Collider* ledge = _hitCollider.Get();
  if (!ledge || !_controller) return;
  CharacterKC& controller = *_controller;
  engine::KinematicCharacterMotor& motor = *controller.Motor();
  _hitTrans = engine::Ref<engine::Transform>(&ledge->GetTransform());
  controller.EnabledPostGroundingUpdate(false);
  _sequence.Kill();

  // Without an animator there is no clip: the climb then takes only the fixed extra time.
  CharacterAnimator* animator = controller.CharacterAnimator();
  float clipLength = animator ? std::max(0.0f, animator->PlayClimbUp()) : 0.0f;
  float a = clipLength + kClimbExtraTime;
  float half = a / 2;

  glm::vec3 min, max;
  ledge->WorldBounds(min, max);
  glm::vec3 position = motor.TransientPosition();
  glm::vec3 target = _hit.point + motor.CharacterForward() * ClimbUpStandOffset;
  target.y = max.y;
  _offsetCharacterToHit = position - _hitTrans->Position();
  _offsetTargetToCharacter = target - position;
  glm::vec3 grip = position + motor.CharacterUp() * kCastHeight * motor.CapsuleHeight();
  bool gripAbove = grip.y > target.y;
  if (gripAbove) _fallOffset = grip - target;

  // Every placement is relative to the ledge, so the character rides a moving one; a ledge that is gone
  // leaves the character where it is while the sequence still runs to its end.
  auto place = [this](const glm::vec3& offset) {
    engine::Transform* ledgeTransform = _hitTrans.Get();
    engine::KinematicCharacterMotor* m = _controller->Motor();
    if (ledgeTransform && m) m->SetPosition(ledgeTransform->Position() + _offsetCharacterToHit + offset);
  };
  auto hold = [this, place](float seconds) {
    return engine::tween::To<float>(
        *_controller, [] { return 0.0f; }, [place](const float&) { place(glm::vec3(0)); }, 1.0f,
        std::max(0.0f, seconds));
  };

  _sequence = engine::tween::NewSequence().SetTarget(controller);
  if (gripAbove) {
    float fallDuration = _controller->gravity().y != 0 ? std::abs(_fallOffset.y / _controller->gravity().y) : 0;
    // The fall stage starts and ends where the climb-up began: the hands settle on the edge without a hop.
    _sequence.Append(hold(fallDuration));
    _sequence.AppendCallback([this] {
      engine::Transform* ledgeTransform = _hitTrans.Get();
      engine::KinematicCharacterMotor* m = _controller->Motor();
      if (!ledgeTransform || !m) return;
      glm::vec3 now = m->TransientPosition();
      glm::vec3 target = now + _offsetTargetToCharacter;
      _offsetCharacterToHit = now - ledgeTransform->Position();
      _offsetTargetToCharacter = target - now;
    });
    _sequence.Append(hold(half - fallDuration));
  } else {
    _sequence.Append(hold(half));
  }
  _sequence.Append(engine::tween::To<float>(
                       controller, [] { return 0.0f; },
                       [this, place](const float& t) { place(_offsetTargetToCharacter * t); }, 1.0f, a / 3)
                       .SetEase(engine::Ease::Linear));
  _sequence.InsertCallback(half, [this] {
    if (CharacterAnimator* anim = _controller->CharacterAnimator()) anim->SetJumping(false);
  });
  _sequence.AppendInterval(DelayCompleteDuration);
  // A character stopped meanwhile (death, victory) stays stopped; only Unstop gives it its movement back.
  _sequence.AppendCallback([this] {
    if (_controller->StateCurrent() != CharacterKC::State::Stop)
      _controller->StateMachine().CurrentState(CharacterKC::State::Default);
  });
  _sequence.AppendInterval(kLandingResumeDelay);
  _sequence.AppendCallback([this] { _controller->EnabledPostGroundingUpdate(true); });
}

}  // namespace game
