/*
 * Turns movement and climbing state into sound, partly from events of the motor and climb
 * controller and partly by polling them each frame. OnAwake subscribes the handlers, OnStart
 * starts three loops with their sources disabled, and after that OnUpdate and the handlers mostly
 * flip each source's enabled flag. Jumps and landings are one-shots picked by PlayOnce. A forced
 * climb exit stores the loudness that a later landing uses. OnDestroy removes the subscriptions
 * and gives the loops back.
 */
#include "game/climbing/audio/character_sfx.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/foundation/settings.h"

namespace game {

VANTER_TYPE(game::Character_Sfx, "Game.Character_Sfx", engine::Behaviour);

void Character_Sfx::Describe(engine::Fields<Character_Sfx>& fields) {
  fields.Add("_sfxFootsteps", &Character_Sfx::_sfxFootsteps)
      .Add("_sfxJumps", &Character_Sfx::_sfxJumps)
      .Add("_sfxLandings", &Character_Sfx::_sfxLandings)
      .Add("_sfxClimb", &Character_Sfx::_sfxClimb)
      .Add("_sfxWind", &Character_Sfx::_sfxWind)
      .Add("_footstepThreshold", &Character_Sfx::_footstepThreshold);
}

namespace {
constexpr float kLandingHeightMultiple = 0.3f;  // landing loudness saturates at 0.3 of the tower's 13000 m
constexpr float kMinLandingVolume = 0.2f;
constexpr float kWindOffHeight = 100;  // world units: landings and near-ground signals below it end the wind
constexpr float kClimbLoopMinSpeed = 0.05f;
constexpr float kHeavyLandingVolume = 0.5f;  // landing loudness from which the haptic is heavy

template <class T>
T* As(engine::Ref<engine::Component>& ref) {
  // The cast is unchecked, so T must be the type OnAwake stored in that Ref. A Ref that was never
  // filled gives null, which the callers test for.
  return static_cast<T*>(ref.Get());
}
}  // namespace

VanterCharacter* Character_Sfx::Root() {
  return ostrel::CachedRef(_vanterCharacter, [this] { return GetComponent<VanterCharacter>(); });
}

void Character_Sfx::OnAwake() {
  VanterCharacter* root = Root();
  // Leaves before anything is subscribed, so both component Refs stay empty and OnDestroy has no
  // handlers to remove.
  if (!root) {
    engine::Log::Error("{}: Character_Sfx needs a VanterCharacter on the same object", Owner().Name());
    SetEnabled(false);
    return;
  }
  // The motor and the climb controller are each optional. The Ref is kept with the subscriptions
  // because OnDestroy needs the same object to remove them from; without a motor, OnUpdate does
  // nothing.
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

engine::Ref<ostrel::AudioScript> Character_Sfx::StartSilentLoop(ostrel::AudioConfig* config) {
  // An unset sound gives an empty Ref, which Source, SetOn and IsOn all accept and treat as off.
  if (!config) return {};
  try {
    ostrel::AudioScript* player = ostrel::AudioManager::Play(config, true);
    if (!player) return {};
    // The player is started first and muted through its source, so SetOn later needs only to
    // enable that source and not to fetch a player.
    if (engine::AudioSource* source = player->audioSource()) source->SetEnabled(false);
    return engine::Ref<ostrel::AudioScript>(player);
  } catch (const std::exception& e) {
    // One loop that cannot start leaves the others alone.
    engine::Log::Warning("a climber loop did not start: {}", e.what());
    return {};
  }
}

engine::AudioSource* Character_Sfx::Source(const engine::Ref<ostrel::AudioScript>& player) {
  return player ? player->audioSource() : nullptr;
}

void Character_Sfx::SetOn(const engine::Ref<ostrel::AudioScript>& player, bool on) {
  // Writes only when the state differs, so OnUpdate can call this every frame without touching a
  // source that is already right.
  if (engine::AudioSource* source = Source(player); source && source->IsEnabled() != on) source->SetEnabled(on);
}

bool Character_Sfx::IsOn(const engine::Ref<ostrel::AudioScript>& player) {
  engine::AudioSource* source = Source(player);
  return source && source->IsEnabled();
}

void Character_Sfx::OnStart() {
  _asFootsteps = StartSilentLoop(_sfxFootsteps.Get());
  _asClimb = StartSilentLoop(_sfxClimb.Get());
  _asWind = StartSilentLoop(_sfxWind.Get());
}

void Character_Sfx::OnUpdate() {
  VanterCharacter* root = Root();
  auto* m = As<CharacterMotor>(motor);
  if (!root || !m) return;
  glm::vec3 here = GetTransform().Position();
  if (ostrel::AudioScript* steps = _asFootsteps.Get()) {
    steps->GetTransform().SetPosition(here);
    engine::CharacterController* controller = root->Controller();
    bool walking =
        root->IsPlayer() && controller && controller->IsGrounded() && m->CurrentMoveSpeed() > _footstepThreshold;
    SetOn(_asFootsteps, walking);
  }
  if (ostrel::AudioScript* climb = _asClimb.Get()) {
    // The flag follows the climb events and IsClimbing() the root's own state; either one turning
    // false silences the loop.
    bool on = _isClimbing && root->IsClimbing();
    SetOn(_asClimb, on);
    if (on) climb->GetTransform().SetPosition(here);
    auto* c = As<ClimbController>(climbController);
    // Must follow SetOn, because UpdateClimbLoop starts the clip only on an enabled source. The
    // other way round, the first climbing frame would pass without a start.
    UpdateClimbLoop(c ? c->ClimbSpeed() : 0);
  }
  // Wind only in a real fall: a standing character that is only given gravity reads fast-falling for a frame
  // every so often while its controller stays grounded, and no landing would ever switch that wind off.
  if (_asWind) {
    // This block only ever switches the wind on; switching it off is left to HandleNearGround and
    // HandleLanded. A character without a controller counts as airborne.
    engine::CharacterController* controller = root->Controller();
    bool airborne = !controller || !controller->IsGrounded();
    if (m->IsFastFalling() && airborne && !IsOn(_asWind)) SetOn(_asWind, true);
  }
}

float Character_Sfx::ClimbLoopPitch(float s) {
  // A speed of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6; a speed of 3 is clamped to 1 and also gives 1.
  return 0.2f + 0.8f * std::clamp(s, 0.0f, 1.0f);
}

void Character_Sfx::UpdateClimbLoop(float speed) {
  engine::AudioSource* climb = Source(_asClimb);
  if (!climb) return;
  // One number drives both pitch and volume: at speed 0.5 it is 0.6, so a sound with a volume
  // scale of 0.5 plays at 0.3.
  float p = ClimbLoopPitch(speed);
  climb->SetPitch(p);
  // The volume alone: the player's mute (the global sound switch) stays as the pool set it.
  climb->SetVolume(p * (_sfxClimb ? _sfxClimb->volumeScale() : 1.0f));
  // Pitch and volume are already written by now, even for a loop that is off, so they are current
  // when it is switched on.
  if (!climb->IsEnabled()) return;
  bool playing = climb->IsPlaying();
  // The pitch never drops below 0.2, so a climber at rest would still be heard unless the clip is
  // stopped. Checking the playing state keeps a moving climber from restarting the clip every
  // frame.
  if (speed > kClimbLoopMinSpeed && !playing) climb->Play();
  if (speed <= kClimbLoopMinSpeed && playing) climb->Stop();
}

// The loudness is taken here because it depends on the height at which the climb broke off, which
// is lost by the time of landing. A normalised height of 0.1 is raised to 0.2; without a root the
// earlier value stays.
void Character_Sfx::HandleForceExit() {
  _isClimbing = false;
  if (VanterCharacter* root = Root())
    _landingVolumn = std::max(kMinLandingVolume, root->CaculateClimbHeightNormalize(kLandingHeightMultiple));
  // Starts the wind at once, without the fast-fall and airborne tests that OnUpdate applies.
  SetOn(_asWind, true);
}

void Character_Sfx::HandleNearGround() {
  if (GetTransform().Position().y < kWindOffHeight) SetOn(_asWind, false);
}

void Character_Sfx::HandleLanded(bool hasJustClimbed) {
  float height = GetTransform().Position().y;
  if (height < kWindOffHeight) SetOn(_asWind, false);
  // A landing that does not end a climb makes no sound here, whatever its height.
  if (hasJustClimbed && height <= kWindOffHeight) PlayLanding();
}

void Character_Sfx::PlayLanding() {
  VanterCharacter* root = Root();
  // Characters other than the player land without sound and without haptics.
  if (!root || !root->IsPlayer() || _sfxLandings.empty()) return;
  ostrel::AudioScript* player = PlayOnce(_sfxLandings);
  engine::AudioSource* source = player ? player->audioSource() : nullptr;
  if (!source) return;  // no sound started: no volume, no haptic
  source->SetVolume(_landingVolumn);
  lastLanding = engine::Ref<ostrel::AudioScript>(player);
  // A big landing is felt harder: medium below half the loudness, heavy from there.
  if (_landingVolumn < kHeavyLandingVolume) {
    VibrationManager::MediumImpact();
  } else {
    VibrationManager::HeavyImpact();
  }
}

ostrel::AudioScript* Character_Sfx::PlayOnce(const std::vector<engine::Ref<ostrel::AudioConfig>>& list) {
  if (list.empty()) return nullptr;
  // The list size is passed as the upper bound, which relies on Range leaving it out. The empty
  // check above guarantees at least one index; the same sound may come up twice in a row.
  const auto& pick = list[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
  return ostrel::AudioManager::Play(pick.Get(), GetTransform().Position(), false);
}

void Character_Sfx::HandleJump() {
  PlayOnce(_sfxJumps);
}

// Ends the footsteps for good: with the Ref cleared, OnUpdate skips its footstep block, and only
// OnStart fills that Ref.
void Character_Sfx::StopFootSteps() {
  if (engine::AudioSource* steps = Source(_asFootsteps)) steps->SetEnabled(true);
  if (ostrel::AudioScript* steps = _asFootsteps.Get()) steps->Stop();
  _asFootsteps = nullptr;
}

engine::AudioSource* Character_Sfx::LastLanding() const {
  return Source(lastLanding);
}
engine::AudioSource* Character_Sfx::ClimbLoop() const {
  return Source(_asClimb);
}
bool Character_Sfx::IsWindOn() const {
  return IsOn(_asWind);
}
bool Character_Sfx::IsClimbLoopOn() const {
  return IsOn(_asClimb);
}
bool Character_Sfx::IsFootstepsOn() const {
  return IsOn(_asFootsteps);
}

void Character_Sfx::ReleaseLoop(engine::Ref<ostrel::AudioScript>& loop) {
  // A player handed back must be usable by the next owner: on, at normal pitch (a slow world lowers it).
  if (engine::AudioSource* source = Source(loop)) {
    // Has to happen before Stop, since afterwards the player may already serve another owner.
    source->SetEnabled(true);
    source->SetPitch(1);
  }
  if (ostrel::AudioScript* player = loop.Get()) player->Stop();
  // Clearing the Ref makes a second release harmless and turns later SetOn calls into no-ops.
  loop = nullptr;
}

// The handlers are bound to this object, so one left registered could be called after it is gone.
// One-shots still sounding are not stopped here.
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
