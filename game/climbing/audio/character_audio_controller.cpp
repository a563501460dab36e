/*
 * Turns movement into sound in two ways: OnUpdate polls for footsteps, falling wind and climbing
 * effort, while jump, landing and climb-jump sounds are played from events. Steps and climb sounds
 * are separate one-shots spaced by timestamps and chosen by PickIndex to avoid immediate repeats.
 * Wind is one long-lived sound held in currentWindSound, whose volume is moved toward a
 * speed-based target every frame of the fall. Sounds set on the component win over the factory's
 * for jumps and landings, but for footsteps the detected surface's set wins.
 */
#include "game/climbing/audio/character_audio_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/audio/audio_script.h"
#include "game/climbing/animation/character_animation_state_machine.h"
#include "game/climbing/audio/character_audio_factory.h"
#include "game/climbing/audio/surface_detector.h"
#include "game/climbing/input/auto_climb_input_provider.h"
#include "game/climbing/input/input_provider.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/player_movement.h"

namespace game {

VANTER_TYPE(game::CharacterAudioController, "Torvane.Character.Audio.CharacterAudioController", engine::Behaviour);

void CharacterAudioController::Describe(engine::Fields<CharacterAudioController>& fields) {
  fields.Add("footstepSounds", &CharacterAudioController::footstepSounds)
      .Add("footstepVolume", &CharacterAudioController::footstepVolume)
      .Add("minFootstepInterval", &CharacterAudioController::minFootstepInterval)
      .Add("maxFootstepInterval", &CharacterAudioController::maxFootstepInterval)
      .Add("windFallSound", &CharacterAudioController::windFallSound)
      .Add("windStartVelocity", &CharacterAudioController::windStartVelocity)
      .Add("windVolumeMultiplier", &CharacterAudioController::windVolumeMultiplier)
      .Add("windFadeTime", &CharacterAudioController::windFadeTime)
      .Add("climbSounds", &CharacterAudioController::climbSounds)
      .Add("climbSoundInterval", &CharacterAudioController::climbSoundInterval)
      .Add("climbVolume", &CharacterAudioController::climbVolume)
      .Add("jumpSound", &CharacterAudioController::jumpSound)
      .Add("landSound", &CharacterAudioController::landSound)
      .Add("climbJumpSound", &CharacterAudioController::climbJumpSound);
}

namespace {
constexpr float kMinMoveSpeed = 0.1f;  // units/s: slower is standing
constexpr float kMinStepSpeed = 0.1f;  // normalised walking speed below which no step sounds
// Below this amount of climb input, up or down, the climber counts as hanging still and makes no
// sound.
constexpr float kMinClimbInput = 0.1f;
constexpr float kFullWindBeyondStart = 20;  // units/s past the start velocity for full wind
// Used both as the smallest footstep interval and as the least distance between the minimum and
// maximum intervals.
constexpr float kMinIntervalGap = 0.1f;
}  // namespace

void CharacterAudioController::OnAwake() {
  motor = engine::Ref<CharacterMotor>(GetComponent<CharacterMotor>());
  climbController = engine::Ref<ClimbController>(GetComponent<ClimbController>());
  movement = engine::Ref<PlayerMovement>(GetComponent<PlayerMovement>());
  stateMachine = engine::Ref<CharacterAnimationStateMachine>(GetComponent<CharacterAnimationStateMachine>());
  SurfaceDetector* detector = GetComponent<SurfaceDetector>();
  // A detector is added when the object has none, so footsteps can follow the surface without
  // extra setup.
  if (!detector) detector = &Owner().AddComponent<SurfaceDetector>();
  surfaceDetector = engine::Ref<SurfaceDetector>(detector);
  // The missing controller is logged but not fatal: later uses test the ref, so footsteps, wind
  // and jump sounds still work and climb sounds stay silent.
  if (!climbController)
    engine::Log::Error("{}: CharacterAudioController expects a ClimbController on the same object", Owner().Name());
  if (CharacterMotor* m = motor.Get()) {
    m->OnJump.Add(this, &CharacterAudioController::HandleJump);
    m->OnLanded.Add(this, &CharacterAudioController::HandleLanded);
  }
  if (ClimbController* c = climbController.Get())
    c->OnClimbStart.Add(this, &CharacterAudioController::HandleClimbStart);
  if (PlayerMovement* p = movement.Get()) p->OnClimbJump.Add(this, &CharacterAudioController::HandleClimbJump);
}

void CharacterAudioController::OnDestroy() {
  if (CharacterMotor* m = motor.Get()) {
    m->OnJump.Remove(this, &CharacterAudioController::HandleJump);
    m->OnLanded.Remove(this, &CharacterAudioController::HandleLanded);
  }
  if (ClimbController* c = climbController.Get())
    c->OnClimbStart.Remove(this, &CharacterAudioController::HandleClimbStart);
  if (PlayerMovement* p = movement.Get()) p->OnClimbJump.Remove(this, &CharacterAudioController::HandleClimbJump);
  // The wind was started through the audio manager and its handle goes away with this object, so
  // it is stopped here while it can still be reached.
  StopWind();
}

void CharacterAudioController::OnUpdate() {
  UpdateFootsteps();
  UpdateWind();
  UpdateClimbSounds();
}

// Null when no wind is held or its player has no source; callers test it before touching the
// volume.
engine::AudioSource* CharacterAudioController::CurrentWind() const {
  return currentWindSound ? currentWindSound->audioSource() : nullptr;
}

// The volume scales what the source already has instead of replacing it, so the level set by
// playback is kept in proportion: 0.8 at volume 0.5 becomes 0.4. Without a player or source the
// scaling is skipped.
ostrel::AudioScript* CharacterAudioController::PlayAt(ostrel::AudioConfig* sound, float volume) {
  ostrel::AudioScript* player = ostrel::AudioManager::Play(sound, GetTransform().Position(), false);
  if (engine::AudioSource* source = player ? player->audioSource() : nullptr)
    source->SetVolume(source->Volume() * volume);
  return player;
}

// Returns -1 for an empty list and 0 for a single entry; without the latter case the loop would
// never end when last is 0. Starting from last forces at least one draw, and draws repeat until
// the index differs. A last outside the range accepts the first draw.
int CharacterAudioController::PickIndex(int count, int last) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  int index = last;
  while (index == last) index = engine::Random::Shared().Range(0, count);
  return index;
}

float CharacterAudioController::FootstepInterval(float v) const {
  return maxFootstepInterval + std::clamp(v, 0.0f, 1.0f) * (minFootstepInterval - maxFootstepInterval);
}

void CharacterAudioController::UpdateFootsteps() {
  CharacterMotor* m = motor.Get();
  CharacterAnimationStateMachine* states = stateMachine.Get();
  if (!m || !states || !states->IsGroundState()) return;
  // The animation state may still be the previous frame's, so grounding and, below, climbing are
  // asked of their owners directly before a step is allowed.
  if (!m->IsGrounded() || m->CurrentMoveSpeed() <= kMinMoveSpeed) return;
  if (ClimbController* c = climbController.Get(); c && c->IsClimbing()) return;
  // Speed as a share of moveSpeed: 3 of 6 gives 0.5, anything faster is held at 1. A zero
  // moveSpeed gives 0, which avoids the division and yields no steps.
  float v = m->moveSpeed > 0 ? std::clamp(m->CurrentMoveSpeed() / m->moveSpeed, 0.0f, 1.0f) : 0;
  if (v < kMinStepSpeed) return;
  double now = engine::GameTime().time;
  // The interval is worked out anew each frame, so speeding up shortens the wait already running.
  if (now - lastFootstepTime < FootstepInterval(v)) return;
  PlayFootstep();
  lastFootstepTime = now;
}

void CharacterAudioController::PlayFootstep() {
  const std::vector<engine::Ref<ostrel::AudioConfig>>* set = &footstepSounds;
  if (SurfaceDetector* d = surfaceDetector.Get()) {
    // set points into this list after the block ends, so GetFootstepSounds has to return a
    // reference to a list that outlives the call. An empty surface set falls back to the
    // component's own sounds.
    const auto& surface = CharacterAudioFactory::GetFootstepSounds(d->CurrentSurfaceType());
    if (!surface.empty()) set = &surface;
  }
  if (set->empty()) return;
  // The last index is shared by all surfaces, so after a change of ground it merely rules out the
  // same position in the new list.
  int index = PickIndex(static_cast<int>(set->size()), lastFootstepIndex);
  lastFootstepIndex = index;
  PlayAt((*set)[static_cast<size_t>(index)].Get(), footstepVolume);
}

// Uses magnitudes, so the sign of either velocity does not matter here. With a start of -10,
// multiplier 0.8 and vy = -20, the result is (20 - 10) / 20 * 0.8 = 0.4; from -30 down it stays at
// 0.8.
float CharacterAudioController::WindTargetVolume(float vy) const {
  float start = std::abs(windStartVelocity);
  if (std::abs(vy) <= start) return 0;
  return std::clamp((std::abs(vy) - start) / kFullWindBeyondStart, 0.0f, 1.0f) * windVolumeMultiplier;
}

void CharacterAudioController::UpdateWind() {
  CharacterMotor* m = motor.Get();
  if (!m || !windFallSound) return;
  // This comparison is signed, unlike the volume formula: with a start of -10, falling at -12
  // qualifies and rising at 12 does not. Grounding ends the wind whatever the velocity says.
  bool falling = m->Velocity().y <= windStartVelocity && !m->IsGrounded();
  if (!falling) {
    if (isPlayingWindSound) StopWind();
    return;
  }
  if (!isPlayingWindSound) {
    StopWind();
    // Starts silent and fades toward its target, so the first frame of a fall never bursts in.
    ostrel::AudioScript* player = ostrel::AudioManager::Play(windFallSound.Get(), GetTransform().Position(), true);
    currentWindSound = engine::Ref<ostrel::AudioScript>(player);
    if (engine::AudioSource* wind = CurrentWind()) wind->SetVolume(0);
    // Set even when no player came back, so a failed start is not retried every frame of the same
    // fall. The fade begins on the next frame.
    isPlayingWindSound = true;
    return;
  }
  if (engine::AudioSource* wind = CurrentWind()) {
    float dt = engine::GameTime().deltaTime;
    // Each frame closes a share of the remaining gap, so windFadeTime sets the pace rather than an
    // exact duration: 0.02 s of a 0.5 s fade covers 4%. The clamp stops a long frame from
    // overshooting, and a zero fade time jumps straight to the target.
    float k = windFadeTime > 0 ? std::clamp(dt / windFadeTime, 0.0f, 1.0f) : 1.0f;
    float v = wind->Volume();
    wind->SetVolume(v + (WindTargetVolume(m->Velocity().y) - v) * k);
  }
}

// Handle and flag are cleared together, since UpdateWind reads the flag to choose between starting
// and fading. With no wind held it just resets them.
void CharacterAudioController::StopWind() {
  if (ostrel::AudioScript* wind = currentWindSound.Get()) wind->Stop();
  currentWindSound = nullptr;
  isPlayingWindSound = false;
}

IInputProvider* CharacterAudioController::ClimbInputProvider() const {
  // The auto-climb decorator answers for the player while it runs; prefer it over the plain provider.
  if (auto* decorator = GetComponent<AutoClimbInputProvider>()) return decorator;
  // Looked up afresh on each call, so providers added or removed during play are noticed; among
  // several plain ones the first in component order wins.
  for (const auto& c : Owner().Components())
    if (auto* provider = dynamic_cast<IInputProvider*>(c.get())) return provider;
  return nullptr;
}

void CharacterAudioController::UpdateClimbSounds() {
  ClimbController* c = climbController.Get();
  if (!c || !c->IsClimbing() || climbSounds.empty()) return;
  IInputProvider* input = ClimbInputProvider();
  // The absolute value lets climbing down sound as well as climbing up.
  if (!input || std::abs(input->GetClimbInput()) < kMinClimbInput) return;
  double now = engine::GameTime().time;
  if (now - lastClimbSoundTime < climbSoundInterval) return;
  int index = PickIndex(static_cast<int>(climbSounds.size()), lastClimbSoundIndex);
  lastClimbSoundIndex = index;
  PlayAt(climbSounds[static_cast<size_t>(index)].Get(), climbVolume);
  lastClimbSoundTime = now;
}

// Restarts the interval, so the first climb sound comes a full climbSoundInterval after the grab
// rather than at once.
void CharacterAudioController::HandleClimbStart() {
  lastClimbSoundTime = engine::GameTime().time;
}

// The component's own sound is used when set, otherwise the factory's default; landing and climb
// jumps choose the same way.
void CharacterAudioController::HandleJump() {
  PlayAt((jumpSound ? jumpSound : CharacterAudioFactory::JumpSound()).Get());
}

void CharacterAudioController::HandleLanded(bool) {
  PlayAt((landSound ? landSound : CharacterAudioFactory::LandSound()).Get());
}

void CharacterAudioController::HandleClimbJump() {
  PlayAt((climbJumpSound ? climbJumpSound : CharacterAudioFactory::ClimbJumpSound()).Get());
}

void CharacterAudioController::SetFootstepVolume(float v) {
  footstepVolume = std::clamp(v, 0.0f, 1.0f);
}
void CharacterAudioController::SetWindVolume(float v) {
  windVolumeMultiplier = std::clamp(v, 0.0f, 1.0f);
}
void CharacterAudioController::SetClimbVolume(float v) {
  climbVolume = std::clamp(v, 0.0f, 1.0f);
}
void CharacterAudioController::SetFootstepInterval(float min, float max) {
  minFootstepInterval = std::max(kMinIntervalGap, min);
  maxFootstepInterval = std::max(max, minFootstepInterval + kMinIntervalGap);
}

}  // namespace game
