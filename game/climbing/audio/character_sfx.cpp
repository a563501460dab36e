#include "game/climbing/audio/character_sfx.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "game/climbing/audio/sound_player.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"

namespace game {

VANTER_TYPE(game::Character_Sfx, "Game.Character_Sfx", engine::Behaviour);

void Character_Sfx::Describe(engine::Fields<Character_Sfx>& fields) {
  fields.Add("_sfxFootsteps", &Character_Sfx::_sfxFootsteps)
      .Add("_sfxJumps", &Character_Sfx::_sfxJumps)
      .Add("_sfxLandings", &Character_Sfx::_sfxLandings)
      .Add("_sfxClimb", &Character_Sfx::_sfxClimb)
      .Add("_sfxWind", &Character_Sfx::_sfxWind)
      .Add("_footstepThreshold", &Character_Sfx::_footstepThreshold)
      .Add("_climbVolume", &Character_Sfx::_climbVolume);
}

namespace {
constexpr float kLandingHeightMultiple = 0.3f;  // landing loudness saturates at 0.3 of the tower's 13000 m
constexpr float kMinLandingVolume = 0.2f;
constexpr float kWindOffHeight = 100;  // world units: landings and near-ground signals below it end the wind
constexpr float kClimbLoopMinSpeed = 0.05f;

template <class T>
T* As(engine::Ref<engine::Component>& ref) {
  return static_cast<T*>(ref.Get());
}
}  // namespace

VanterCharacter* Character_Sfx::Root() {
  return ostrel::CachedRef(_vanterCharacter, [this] { return GetComponent<VanterCharacter>(); });
}

void Character_Sfx::OnAwake() {
  VanterCharacter* root = Root();
  if (!root) {
    engine::Log::Error("{}: Character_Sfx needs a VanterCharacter on the same object", Owner().Name());
    SetEnabled(false);
    return;
  }
  if (CharacterMotor* m = GetComponent<CharacterMotor>()) {
    motor = engine::Ref<engine::Component>(m);
    m->OnJump.Add(this, &Character_Sfx::HandleJump);
    m->OnLanded.Add(this, &Character_Sfx::HandleLanded);
    m->OnNearGround.Add(this, &Character_Sfx::HandleNearGround);
  }
  if (ClimbController* c = GetComponent<ClimbController>()) {
    climbController = engine::Ref<engine::Component>(c);
    c->OnClimbStart.Add(this, &Character_Sfx::HandleClimbStart);
    c->OnClimbEnd.Add(this, &Character_Sfx::HandleClimbEnd);
    c->OnForceExit.Add(this, &Character_Sfx::HandleForceExit);
  }
}

void Character_Sfx::OnStart() {
  _asFootsteps = StartSilentLoop(Owner(), _sfxFootsteps, 1);
  _asClimb = StartSilentLoop(Owner(), _sfxClimb, _climbVolume);
  _asWind = StartSilentLoop(Owner(), _sfxWind, 1);
}

void Character_Sfx::OnUpdate() {
  VanterCharacter* root = Root();
  auto* m = As<CharacterMotor>(motor);
  if (!root || !m) return;
  if (engine::AudioSource* steps = _asFootsteps.Get()) {
    engine::CharacterController* controller = root->Controller();
    bool walking =
        root->IsPlayer() && controller && controller->IsGrounded() && m->CurrentMoveSpeed() > _footstepThreshold;
    SetLoopOn(steps, walking);
  }
  if (engine::AudioSource* climb = _asClimb.Get()) {
    SetLoopOn(climb, _isClimbing && root->IsClimbing());
    auto* c = As<ClimbController>(climbController);
    UpdateClimbLoop(c ? c->ClimbSpeed() : 0);
  }
  // Wind only in a real fall: a standing character that is only given gravity reads fast-falling for a frame
  // every so often while its controller stays grounded, and no landing would ever switch that wind off.
  if (engine::AudioSource* wind = _asWind.Get()) {
    engine::CharacterController* controller = root->Controller();
    bool airborne = !controller || !controller->IsGrounded();
    if (m->IsFastFalling() && airborne && !IsLoopOn(wind)) SetLoopOn(wind, true);
  }
}

float Character_Sfx::ClimbLoopPitch(float s) {
  return 0.2f + 0.8f * std::clamp(s, 0.0f, 1.0f);
}

void Character_Sfx::UpdateClimbLoop(float speed) {
  engine::AudioSource* climb = _asClimb.Get();
  if (!climb) return;
  float p = ClimbLoopPitch(speed);
  climb->SetPitch(p);
  climb->SetVolume(p * _climbVolume);
  if (!climb->IsEnabled()) return;
  bool playing = climb->IsPlaying();
  if (speed > kClimbLoopMinSpeed && !playing) climb->Play();
  if (speed <= kClimbLoopMinSpeed && playing) climb->Stop();
}

void Character_Sfx::HandleForceExit() {
  _isClimbing = false;
  if (VanterCharacter* root = Root())
    _landingVolumn = std::max(kMinLandingVolume, root->CaculateClimbHeightNormalize(kLandingHeightMultiple));
  SetLoopOn(_asWind.Get(), true);
}

void Character_Sfx::HandleNearGround() {
  if (GetTransform().Position().y < kWindOffHeight) SetLoopOn(_asWind.Get(), false);
}

void Character_Sfx::HandleLanded(bool hasJustClimbed) {
  float height = GetTransform().Position().y;
  if (height < kWindOffHeight) SetLoopOn(_asWind.Get(), false);
  if (hasJustClimbed && height <= kWindOffHeight) PlayLanding();
}

void Character_Sfx::PlayLanding() {
  VanterCharacter* root = Root();
  if (!root || !root->IsPlayer() || _sfxLandings.empty()) return;
  auto& pick =
      _sfxLandings[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(_sfxLandings.size())))];
  lastLanding = PlayOnceAt(pick, GetTransform().Position(), _landingVolumn);
  // The haptic (medium below 0.5, heavy above) waits for the vibration service.
}

void Character_Sfx::HandleJump() {
  if (_sfxJumps.empty()) return;
  auto& pick = _sfxJumps[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(_sfxJumps.size())))];
  PlayOnceAt(pick, GetTransform().Position());
}

void Character_Sfx::StopFootSteps() {
  if (engine::AudioSource* steps = _asFootsteps.Get()) {
    steps->SetEnabled(true);
    steps->Stop();
  }
}

engine::AudioSource* Character_Sfx::LastLanding() const {
  return lastLanding.Get();
}
engine::AudioSource* Character_Sfx::ClimbLoop() const {
  return _asClimb.Get();
}
bool Character_Sfx::IsWindOn() const {
  return IsLoopOn(_asWind.Get());
}
bool Character_Sfx::IsClimbLoopOn() const {
  return IsLoopOn(_asClimb.Get());
}
bool Character_Sfx::IsFootstepsOn() const {
  return IsLoopOn(_asFootsteps.Get());
}

void Character_Sfx::ReleaseLoop(engine::Ref<engine::AudioSource>& loop) {
  // A player handed back must be usable by the next owner: on, stopped, at normal pitch.
  if (engine::AudioSource* source = loop.Get()) {
    source->SetEnabled(true);
    source->SetPitch(1);
    source->Stop();
  }
  loop = nullptr;
}

void Character_Sfx::OnDestroy() {
  if (auto* m = As<CharacterMotor>(motor)) {
    m->OnJump.Remove(this, &Character_Sfx::HandleJump);
    m->OnLanded.Remove(this, &Character_Sfx::HandleLanded);
    m->OnNearGround.Remove(this, &Character_Sfx::HandleNearGround);
  }
  if (auto* c = As<ClimbController>(climbController)) {
    c->OnClimbStart.Remove(this, &Character_Sfx::HandleClimbStart);
    c->OnClimbEnd.Remove(this, &Character_Sfx::HandleClimbEnd);
    c->OnForceExit.Remove(this, &Character_Sfx::HandleForceExit);
  }
  ReleaseLoop(_asFootsteps);
  ReleaseLoop(_asClimb);
  ReleaseLoop(_asWind);
}

}  // namespace game
