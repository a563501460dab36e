/*
 * Steers the free-look camera around the player: bus events, scene start and direct calls place
 * it, switch it on or off, or toggle its collider. The brain's DefaultBlend is shared state that
 * the blend functions overwrite for a while and then put back. The authored blend is recorded at
 * creation and returned at destruction. Waiting tasks hold Refs and test them again after each
 * wait, because a scene change can remove the cameras in between.
 */
#include "game/climbing/characters/camera_manager.h"

#include "engine/camera/camera_collider.h"
#include "engine/camera/free_look_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/camera_tutorial.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/player.h"
#include "game/foundation/events.h"
#include "game/foundation/game_static.h"

namespace game {

VANTER_TYPE(game::CameraManager, "Game.CameraManager", engine::Behaviour);

namespace {

/// Where the win view looks from, in the character's own axes: 7 up, 10 in front.
constexpr glm::vec3 kWinOffset{0, 7, 10};
constexpr float kMiddleOrbit = 0.5f;
constexpr int kPriorityOn = 10;
constexpr int kPriorityOff = 0;

/// The game-wide kinematic player's character, when that player is valid.
engine::Transform* PlayerCharacterTransform() {
  Player* player = GameStatic::Get().Player.Get();
  if (!PlayerExtensions::IsValid(player)) return nullptr;
  Character* character = player->Character();
  return character ? &character->GetTransform() : nullptr;
}

}  // namespace

void CameraManager::Describe(engine::Fields<CameraManager>& fields) {
  fields.Add("_camera", &CameraManager::_camera)
      .Add("_brain", &CameraManager::_brain)
      .Add("_freeLook", &CameraManager::_freeLook)
      .Add("_cameraTutorial", &CameraManager::_cameraTutorial)
      .Add("_offset", &CameraManager::_offset)
      .Add("_cameraTransform", &CameraManager::_cameraTransform)
      .Add("_defaultBlendTime", &CameraManager::_defaultBlendTime)
      .Add("_defaultBlendStyle", &CameraManager::_defaultBlendStyle)
      .Add("_collider", &CameraManager::_collider);
}

// Calls Instance() only when a manager is registered or found in the scene, so static callers get
// null during shutdown or in a scene without one.
CameraManager* CameraManager::Existing() {
  if (IsDestroyed() || IsQuitting()) return nullptr;
  if (hasInstance()) return Instance();
  return engine::Engine().FindObjectOfType<CameraManager>() ? Instance() : nullptr;
}

// An assigned transform wins; otherwise it is taken from _camera on first use and kept. Null when
// neither is set.
engine::Transform* CameraManager::cameraTransform() {
  if (!_cameraTransform && _camera) _cameraTransform = engine::Ref<engine::Transform>(&_camera->GetTransform());
  return _cameraTransform.Get();
}

game::CameraTutorial* CameraManager::CameraTutorial() const {
  return _cameraTutorial.Get();
}

// Found among the children on first use. A miss is not remembered, so the search runs again on the
// next call, and callers must handle null.
engine::CameraCollider* CameraManager::Collider() {
  if (!_collider)
    _collider = engine::Ref<engine::CameraCollider>(Owner().GetComponentInChildren<engine::CameraCollider>());
  return _collider.Get();
}

// Each subscription here needs its match in OnDestroyed, or the bus would keep calling a manager
// that is gone.
void CameraManager::OnCreated() {
  MonoSingleton::OnCreated();
  ostrel::StaticBus<Event_Camera_LookPlayer>::Subscribe(this, &CameraManager::OnLookPlayer);
  ostrel::StaticBus<Event_Camera_ForceOffset>::Subscribe(this, &CameraManager::OnForceOffset);
  ostrel::StaticBus<Event_Character_Death>::Subscribe(this, &CameraManager::OnCharacterDeath);
  ostrel::StaticBus<Event_Character_Revive>::Subscribe(this, &CameraManager::OnCharacterRevive);
  // The brain's own blend replaces the values from the fields, which count only when there is no
  // brain.
  if (_brain) {
    _defaultBlendTime = _brain->DefaultBlend.time;
    _defaultBlendStyle = _brain->DefaultBlend.style;
  }
}

void CameraManager::OnDestroyed() {
  // Read before the base class teardown, which may clear the registration. Only the registered
  // manager may put the blend back; a duplicate being removed must leave it alone.
  bool registered = hasInstance() && Instance() == this;
  MonoSingleton::OnDestroyed();
  // The brain may go with the same scene change: hand the authored blend back only to a live one.
  if (registered && _brain) _brain->DefaultBlend = AuthoredBlend();
  ostrel::StaticBus<Event_Camera_LookPlayer>::Unsubscribe(this, &CameraManager::OnLookPlayer);
  ostrel::StaticBus<Event_Camera_ForceOffset>::Unsubscribe(this, &CameraManager::OnForceOffset);
  ostrel::StaticBus<Event_Character_Death>::Unsubscribe(this, &CameraManager::OnCharacterDeath);
  ostrel::StaticBus<Event_Character_Revive>::Unsubscribe(this, &CameraManager::OnCharacterRevive);
}

void CameraManager::OnLookPlayer(const Event_Camera_LookPlayer* e) {
  if (!e || !CharacterExtensions::IsValid(e->Character)) return;
  // Passes a Ref and not a pointer, as the character may be destroyed while the routine waits.
  StartRoutine(LookPlayer(engine::Ref<engine::Transform>(&e->Character->GetTransform())));
}

void CameraManager::OnForceOffset(const Event_Camera_ForceOffset* e) {
  if (!e || !e->Target || !_freeLook) return;
  // The offset is added along the world axes and does not turn with the target, unlike _offset in
  // ResetCamera.
  _freeLook->ForceCameraPosition(e->Target->Position() + e->Offset, e->Target->Rotation());
}

// Only the player's death matters; the collider then stays off until the matching revive event.
void CameraManager::OnCharacterDeath(const Event_Character_Death* e) {
  if (!e || !e->Character || !e->Character->IsPlayer()) return;
  if (engine::CameraCollider* collider = Collider()) collider->SetEnabled(false);
}

void CameraManager::OnCharacterRevive(const Event_Character_Revive* e) {
  if (!e || !e->Character || !e->Character->IsPlayer()) return;
  if (engine::CameraCollider* collider = Collider()) collider->SetEnabled(true);
}

void CameraManager::OnStart() {
  if (engine::Transform* character = PlayerCharacterTransform()) ResetCamera(*character);
}

// TransformPoint reads _offset in the character's own axes, so the camera ends up on the same side
// of the character whichever way it faces. _freeLook must be assigned.
void CameraManager::ResetCamera(engine::Transform& player) {
  _freeLook->ForceCameraPosition(player.TransformPoint(_offset), player.Rotation());
}

// Looks for the player among this object's parents, whereas OnStart uses the game-wide one.
void CameraManager::ResetCamera() {
  Player* player = Owner().GetComponentInParent<Player>();
  if (!player) return;
  if (Character* character = player->Character()) ResetCamera(character->GetTransform());
}

void CameraManager::CameraWin(engine::Transform& player) {
  _freeLook->ForceCameraPosition(player.TransformPoint(kWinOffset), player.Rotation());
  // Set after the forced position, so that this height is the one that stands.
  _freeLook->YAxis.Value = kMiddleOrbit;
}

// Feeds x to the horizontal axis and y to the vertical one; z is not used.
void CameraManager::UpdateInput(const glm::vec3& input) {
  _freeLook->XAxis.InputAxisValue = input.x;
  _freeLook->YAxis.InputAxisValue = input.y;
}

engine::Task<> CameraManager::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  // Callers do not await this: it must not outlive the manager or touch a free look that went first.
  engine::Ref<CameraManager> self(this);
  co_await engine::NextFrame{engine::CancellationToken::ForObject(*this)};
  if (!self || !self->_freeLook) co_return;
  self->_freeLook->ForceCameraPosition(position, rotation);
}

// Waits for the end of the frame, then one more frame inside SetPositionAndRotation. The pose is
// computed between the two waits, so movement during the second is not followed.
engine::Task<> CameraManager::LookPlayer(engine::Ref<engine::Transform> character) {
  co_await engine::EndOfFrame{};
  if (!character || !_freeLook) co_return;
  co_await SetPositionAndRotation(character->TransformPoint(_offset), character->Rotation());
}

void CameraManager::EnableCamera() {
  _freeLook->SetPriority(kPriorityOn);
}

void CameraManager::DisableCamera() {
  _freeLook->SetPriority(kPriorityOff);
}

// Switches the whole object that carries the free look, not its priority; without a manager or
// free look it does nothing.
void CameraManager::Active() {
  if (CameraManager* manager = Existing(); manager && manager->_freeLook) manager->_freeLook->Owner().SetActive(true);
}

void CameraManager::Deactive() {
  if (CameraManager* manager = Existing(); manager && manager->_freeLook) manager->_freeLook->Owner().SetActive(false);
}

// Stays in force until FallBackBlend or another blend change.
void CameraManager::SwapBlendType(float duration, engine::CameraBlendStyle style) {
  _brain->DefaultBlend = {style, duration};
}

void CameraManager::FallBackBlend() {
  _brain->DefaultBlend = AuthoredBlend();
}

// Cuts to the given camera, holds it, then blends back to the free look. With a duration of 2 and
// a blendDuration of 0.5, the cut comes at 0 s, the way back starts at 2 s, and the earlier blend
// returns at 2.5 s.
engine::Task<> CameraManager::JumpScareCamera(engine::VirtualCamera* vCam, float duration, float blendDuration,
                                              engine::CameraBlendStyle style) {
  engine::Ref<CameraManager> self(Existing());
  engine::Ref<engine::VirtualCamera> other(vCam);
  if (!self || !self->_brain || !self->_freeLook || !other) co_return;
  // Everything is looked up again after each wait: a scene change may take any of it, and the wait ends with
  // the manager.
  engine::CancellationToken token = engine::CancellationToken::ForObject(*self);
  // Keeps the blend in force now, not the authored one, so a style set by SwapBlendType survives
  // the scare.
  engine::CameraBlendDefinition found = self->_brain->DefaultBlend;
  // Has to come before the cameras are switched, so that the switch happens as a cut.
  self->_brain->DefaultBlend = {engine::CameraBlendStyle::Cut, 0};
  self->_freeLook->Owner().SetActive(false);
  other->Owner().SetActive(true);

  co_await engine::Seconds(duration, token);
  if (!self || !self->_brain) co_return;
  self->_brain->DefaultBlend = {style, blendDuration};
  if (other) other->Owner().SetActive(false);
  // Runs even if the other camera has gone, so the view still returns to the free look.
  if (self->_freeLook) self->_freeLook->Owner().SetActive(true);

  // The earlier blend comes back only after the blend time has passed, so the transition keeps its
  // own definition while it runs.
  co_await engine::Seconds(blendDuration, token);
  if (!self || !self->_brain) co_return;
  self->_brain->DefaultBlend = found;
}

// The way back alone, for a camera that someone else switched on: it starts at once and restores
// the earlier blend after blendDuration. A null `current` is allowed and just leaves nothing to
// switch off.
engine::Task<> CameraManager::FallbackFreeLook(engine::VirtualCamera* current, float blendDuration,
                                               engine::CameraBlendStyle style) {
  engine::Ref<CameraManager> self(Existing());
  engine::Ref<engine::VirtualCamera> from(current);
  if (!self || !self->_brain || !self->_freeLook) co_return;
  // Places the free look before it is switched on, so the blend heads for the view behind the
  // player's present position. Without a valid player it keeps its old place.
  if (engine::Transform* character = PlayerCharacterTransform()) self->ResetCamera(*character);
  engine::CancellationToken token = engine::CancellationToken::ForObject(*self);
  engine::CameraBlendDefinition found = self->_brain->DefaultBlend;
  self->_brain->DefaultBlend = {style, blendDuration};
  if (from) from->Owner().SetActive(false);
  self->_freeLook->Owner().SetActive(true);

  co_await engine::Seconds(blendDuration, token);
  if (!self || !self->_brain) co_return;
  self->_brain->DefaultBlend = found;
}

}  // namespace game
