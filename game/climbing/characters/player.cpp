/*
 * Ties the player's character, camera, on-screen controls and input together and lets scene
 * scripts drive them as one. Bus events and the character's own death and revive events end in the
 * same switch that shows or hides the GUI object. The four main references are wired through
 * Describe, and most operations dereference them unchecked, so they must be set before the object
 * is created. The motor, controller, animator and renderer are optional and checked at each use.
 */
#include "game/climbing/characters/player.h"

#include "engine/physics/kinematic_character_motor.h"
#include "engine/ui/joystick.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/camera_manager.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/player_control.h"
#include "game/foundation/character_records.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::PlayerGUI, "Game.PlayerGUI", ostrel::MonoCached);
VANTER_TYPE(game::Player, "Game.Player", ostrel::MonoCached);

void PlayerGUI::Describe(engine::Fields<PlayerGUI>& fields) {
  fields.Add("_goActionJump", &PlayerGUI::_goActionJump)
      .Add("_goMoveJoystick", &PlayerGUI::_goMoveJoystick)
      .Add("_goLookArea", &PlayerGUI::_goLookArea);
}

engine::SceneObject* PlayerGUI::GoActionJump() const {
  return _goActionJump.Get();
}
engine::SceneObject* PlayerGUI::GoMoveJoystick() const {
  return _goMoveJoystick.Get();
}
engine::SceneObject* PlayerGUI::GoLookArea() const {
  return _goLookArea.Get();
}

// Returns null when the joystick object is not wired or carries no joystick component, so callers
// check the result before using it.
engine::Joystick* PlayerGUI::JoystickMove() {
  if (!_joystickMove && _goMoveJoystick)
    _joystickMove = engine::Ref<engine::Joystick>(_goMoveJoystick->GetComponent<engine::Joystick>());
  return _joystickMove.Get();
}

void PlayerGUI::SetJump() {
  _goActionJump->SetActive(true);
}
void PlayerGUI::SetJetpack() {
  _goActionJump->SetActive(false);
}
void PlayerGUI::DisableJump() {
  _goActionJump->SetActive(false);
}

void Player::Describe(engine::Fields<Player>& fields) {
  fields.Add("_character", &Player::_character)
      .Add("_cameraManager", &Player::_cameraManager)
      .Add("_gui", &Player::_gui)
      .Add("_control", &Player::_control)
      .Add("_victoryConfetties", &Player::_victoryConfetties);
}

game::Character* Player::Character() const {
  return _character.Get();
}
game::CameraManager* Player::CameraManager() const {
  return _cameraManager.Get();
}
PlayerGUI* Player::GUI() const {
  return _gui.Get();
}
PlayerControl* Player::Control() const {
  return _control.Get();
}

// The character reference is used here without a check, so it has to be wired by the time the
// object is created. Each bus subscription needs its counterpart in OnDestroyed, or the bus would
// keep a handler to a destroyed player.
void Player::OnCreated() {
  MonoSingleton<Player>::OnCreated();
  ostrel::StaticBus<Event_Player_GUI_SetActive>::Subscribe(this, &Player::StaticBus_GUISetActive);
  ostrel::StaticBus<Event_Gacha_Start>::Subscribe(this, &Player::StaticBus_GachaStart);
  ostrel::StaticBus<Event_Gacha_Exit>::Subscribe(this, &Player::StaticBus_GachaExit);
  _character->EventDeath.Add(this, &Player::Character_EventDeath);
  _character->EventRevive.Add(this, &Player::Character_EventRevive);
}

void Player::OnDestroyed() {
  MonoSingleton<Player>::OnDestroyed();
  ostrel::StaticBus<Event_Player_GUI_SetActive>::Unsubscribe(this, &Player::StaticBus_GUISetActive);
  ostrel::StaticBus<Event_Gacha_Start>::Unsubscribe(this, &Player::StaticBus_GachaStart);
  ostrel::StaticBus<Event_Gacha_Exit>::Unsubscribe(this, &Player::StaticBus_GachaExit);
  // The character's events stay: the character belongs to the same scene and goes with it.
}

void Player::OnStart() {
  LoadSkin(FactoryCharacter::GetSkinCurrent());
}

void Player::SetGUIActive(bool isActive) {
  _gui->Owner().SetActive(isActive);
}
void Player::StaticBus_GUISetActive(const Event_Player_GUI_SetActive* e) {
  SetGUIActive(e->IsActive);
}
void Player::StaticBus_GachaStart(const Event_Gacha_Start*) {
  SetGUIActive(false);
}
void Player::StaticBus_GachaExit(const Event_Gacha_Exit*) {
  SetGUIActive(true);
}
void Player::Character_EventDeath() {
  SetGUIActive(false);
}
void Player::Character_EventRevive() {
  SetGUIActive(true);
}

// Stops movement at both levels, the physics motor and the controller that steers it. The
// animator's forward velocity is set to zero by hand, because the disabled controller is no longer
// there to bring it down.
void Player::FreezeCharacter() {
  if (auto* motor = _character->Motor()) motor->SetEnabled(false);
  if (CharacterKC* controller = _character->Controller()) controller->SetEnabled(false);
  if (CharacterAnimator* animator = _character->Animator()) animator->SetVelocityZ(0);
}

// Undoes the freeze and also resets the camera behind whatever it was doing, such as the win shot.
// The input collector is switched on too, although FreezeCharacter leaves it alone, so a control
// disabled through SetEnabled comes back here.
void Player::DeFreezeCharacter() {
  if (auto* motor = _character->Motor()) motor->SetEnabled(true);
  if (CharacterKC* controller = _character->Controller()) controller->SetEnabled(true);
  _cameraManager->ResetCamera(_character->GetTransform());
  _control->SetEnabled(true);
}

// Freezing comes first so that the walking velocity is already zero when the win animation starts.
// Empty confetti slots are skipped.
void Player::PlayerWin() {
  FreezeCharacter();
  _cameraManager->CameraWin(_character->GetTransform());
  if (CharacterAnimator* animator = _character->Animator()) animator->PlayWin();
  for (auto& confetti : _victoryConfetties)
    if (confetti) confetti->SetActive(true);
}

// Hands the routine a reference rather than `this`, because the player may be destroyed during the
// wait.
engine::Task<> Player::Dead(float t) {
  return DeadRoutine(engine::Ref<Player>(this), t);
}

// Static and taking its reference by value, the coroutine keeps its own copy across the suspension
// and touches no member through `this`.
engine::Task<> Player::DeadRoutine(engine::Ref<Player> self, float t) {
  co_await engine::Seconds(t);  // a wait of 0 still ends on a later frame
  // Both are checked after the wait, since either may have gone in the meantime; the kill is then
  // dropped.
  if (self && self->_character) self->_character->Kill();
}

// The character and GUI are switched as whole objects, while the input collector is switched only
// as a component, so its own object stays active.
void Player::SetEnabled(bool isEnabled) {
  _character->Owner().SetActive(isEnabled);
  _gui->Owner().SetActive(isEnabled);
  _control->SetEnabled(isEnabled);
}

void Player::ResetControl() {
  if (engine::Joystick* joystick = _gui->JoystickMove()) joystick->Reset();
}

void Player::LoadSkin(Character_SkinConfig* config) {
  // The skin appears when its template is in. A character wired without a renderer (a test's) wears none.
  if (CharacterRenderer* renderer = _character->Renderer()) renderer->LoadSkin(config).Forget();
}

bool PlayerExtensions::IsValid(const Player* player) {
  return !engine::IsNone(player);
}

}  // namespace game
