/*
 * Gives other climbing code one place to reach a character's components and state, and passes its
 * physics contacts on to the objects it touches. Component lookups are lazy and cached, so any of
 * them may be called before the others and may return null. For the player, climb events open and
 * close a climb, during which the update counts active climbing time and decides when an
 * interstitial may be shown. The GameStatic functions at the end work on the player that
 * registered itself at start.
 */
#include "game/climbing/characters/vanter_character.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/auto_climb_controller.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/movement/player_movement.h"
#include "game/climbing/npc/npc_input_provider.h"
#include "game/collections/wings/wing_container.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "sdk/remote_config.h"

namespace game {

VANTER_TYPE(game::VanterCharacter, "Game.VanterCharacter", ostrel::MonoCached);

void VanterCharacter::Describe(engine::Fields<VanterCharacter>& fields) {
  fields.Add("_type", &VanterCharacter::_type);
}

// Searches again whenever the reference is empty, so a component added later is still found. A
// missing one is not remembered, and each call for it costs a fresh lookup.
template <class T>
T* VanterCharacter::Cached(engine::Ref<T>& cache) {
  if (!cache) cache = engine::Ref<T>(GetComponent<T>());
  return cache.Get();
}

CharacterMotor* VanterCharacter::Motor() {
  return Cached(_motor);
}
engine::CharacterController* VanterCharacter::Controller() {
  return Cached(_controller);
}
AutoClimbController* VanterCharacter::AutoClimb() {
  return Cached(_autoClimb);
}
game::PlayerMovement* VanterCharacter::PlayerMovement() {
  return Cached(_playerMovement);
}
game::HeightTracker* VanterCharacter::HeightTracker() {
  return Cached(_heightTracker);
}
NPCInputProvider* VanterCharacter::NpcInputProvider() {
  return Cached(_npcInputProvider);
}

// Unlike the other components, the wings may sit on a child object. The error is logged on each
// call that finds none.
Wing_Container* VanterCharacter::WingContainer() {
  if (!_wingContainer) _wingContainer = engine::Ref<Wing_Container>(GetComponentInChildren<Wing_Container>());
  if (!_wingContainer) engine::Log::Error("VanterCharacter on \"{}\" has no Wing_Container", Owner().Name());
  return _wingContainer.Get();
}

bool VanterCharacter::IsAutoClimbing() {
  AutoClimbController* a = AutoClimb();
  return a && a->IsAutoClimbing();
}

// Any vertical input counts, downwards too, while hanging still does not, unless auto-climb is
// running.
bool VanterCharacter::IsClimbing() {
  CharacterMotor* motor = Motor();
  ClimbController* climb = motor ? motor->GetClimbController() : nullptr;
  return (climb && climb->MoveInput().y != 0) || IsAutoClimbing();
}

// With a multiple of 0.3 the full height is 3900, so a height of 1950 gives 0.5, 5000 gives 1 and
// a negative height gives 0. A multiple of 0 is refused before the division.
float VanterCharacter::CaculateClimbHeightNormalize(float multiple) {
  game::HeightTracker* tracker = HeightTracker();
  float d = GameConstants::ClimbHeightMax * multiple;
  if (!tracker || d == 0) return 0;
  float r = tracker->CurrentHeight() / d;
  return r < 0 ? 0 : std::min(r, 1.0f);
}

void VanterCharacter::OnAwake() {
  if (!IsPlayer()) return;
  ClimbController* climb = Motor() ? Motor()->GetClimbController() : nullptr;
  if (!climb) return;
  climb->OnClimbStart.Add(this, &VanterCharacter::OnClimb_Start);
  climb->OnClimbEnd.Add(this, &VanterCharacter::OnClimb_End);
  climb->OnForceExit.Add(this, &VanterCharacter::OnClimb_ForceExit);
}

void VanterCharacter::OnStart() {
  // Until this runs, SetLockPlayer has no player to act on and IsStableOnGround gives its default.
  if (IsPlayer()) GameStatic::SetPlayer(this);
}

void VanterCharacter::OnClimb_Start() {
  // Each climb starts its own count, so time from earlier climbs does not bring a break closer.
  _climbElapsedTime = 0;
  _isClimbing = true;
}
void VanterCharacter::OnClimb_End() {
  _isClimbing = false;
}
void VanterCharacter::OnClimb_ForceExit() {
  _isClimbing = false;
}

void VanterCharacter::OnUpdate() {
  if (!IsPlayer() || !_isClimbing) return;
  const engine::Time& time = engine::GameTime();
  // The flag spans the whole climb, while this asks whether the character is moving right now, so
  // pauses on the tower add no time.
  if (IsClimbing()) _climbElapsedTime += time.deltaTime;
  // Read afresh every frame: the remote values may arrive during a climb.
  const quenlo::GameRemoteConfig& config = quenlo::RemoteConfig::CONFIG().gameRemoteConfig;
  float now = static_cast<float>(time.time);
  // Both limits must pass: enough active climbing in this climb, and enough time since the last
  // break. The last time starts at the lowest float, so the first break never waits for the
  // interval. The climb count is not reset after a break, so within one long climb only the
  // interval spaces further ones.
  if (_climbElapsedTime >= config.timeStartShowInterClimbTower &&
      now - _lastTimeCallClimbInter >= config.timeBetweenShowInterClimbTower && AdsHelper::IsInterstitialOKToShow()) {
    _lastTimeCallClimbInter = now;
    AdsHelper::ShowInterstitialBreak(AdsPlacement::Unset);
  }
}

// Searching upwards lets a collider on a child object reach the receiver on its parent. Contacts
// with objects that have no receiver are ignored.
IVanterCharacterCollision* VanterCharacter::FindReceiver(engine::Collider& other) {
  return other.Owner().GetComponentInParent<IVanterCharacterCollision>();
}

void VanterCharacter::OnTriggerEnter(engine::Collider& other) {
  if (auto* r = FindReceiver(other)) r->OnTriggerEnterFunc(*this);
}
void VanterCharacter::OnTriggerExit(engine::Collider& other) {
  if (auto* r = FindReceiver(other)) r->OnTriggerExitFunc(*this);
}
void VanterCharacter::OnCollisionEnter(engine::Collider& other) {
  if (auto* r = FindReceiver(other)) r->OnCollisionEnterFunc(*this);
}
void VanterCharacter::OnCollisionExit(engine::Collider& other) {
  if (auto* r = FindReceiver(other)) r->OnCollisionExitFunc(*this);
}

game::VanterCharacter* VanterCharacter_Component::VanterCharacter() {
  if (!_vanterCharacter) _vanterCharacter = engine::Ref<game::VanterCharacter>(GetComponent<game::VanterCharacter>());
  return _vanterCharacter.Get();
}

// Passing null clears both references. The controller is stored beside the player so that ground
// checks need no lookup.
void GameStatic::SetPlayer(VanterCharacter* character) {
  State& s = Get();
  s.VanterPlayer = engine::Ref<VanterCharacter>(character);
  s.PlayerController = engine::Ref<engine::CharacterController>(
      character ? character->GetComponent<engine::CharacterController>() : nullptr);
}

void GameStatic::SetLockPlayer(bool isLocked) {
  VanterCharacter* player = Get().VanterPlayer.Get();
  if (!player) return;
  if (game::PlayerMovement* movement = player->PlayerMovement()) movement->SetCanMove(!isLocked);
}

bool GameStatic::IsStableOnGround() {
  engine::CharacterController* controller = Get().PlayerController.Get();
  // With no registered controller the player counts as grounded.
  return controller ? controller->IsGrounded() : true;
}

}  // namespace game
