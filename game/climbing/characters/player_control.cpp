/*
 * Turns raw input into one record per frame for the character controller, and into camera motion
 * in the late update. Pointer events arrive between updates and only set flags and deltas, which
 * OnUpdate and OnLateUpdate then consume. OnUpdate works in layers whose order matters: keyboard,
 * joystick, jump or jetpack, camera rotation, movement override and finally the lock, so a later
 * layer wins over an earlier one. Crouching bypasses this path and is sent to the controller at
 * once.
 */
#include "game/climbing/characters/player_control.h"

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/joystick.h"
#include "framework/presentation/ui/ui_pointer_click.h"
#include "framework/presentation/ui/ui_pointer_drag.h"
#include "game/climbing/characters/camera_manager.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_booster.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/player.h"

namespace game {

VANTER_TYPE(game::PlayerControl, "Game.PlayerControl", engine::Behaviour);

namespace {

constexpr const char* kJumpKey = "Space";
/// A screen that reports no density is taken as an ordinary desktop monitor.
constexpr float kFallbackDpi = 96;
constexpr float kLookTuningFps = 60;

float ScreenDpi() {
  float dpi = engine::Screen::Dpi();
  return dpi > 0 ? dpi : kFallbackDpi;
}

// Accepts a null object, so an unwired control simply yields no component and Subscribe skips its
// events.
template <class T>
T* On(engine::SceneObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void PlayerControl::Describe(engine::Fields<PlayerControl>& fields) {
  fields.Add("_player", &PlayerControl::_player).Add("_lookSensitive", &PlayerControl::_lookSensitive);
}

void PlayerControl::SetEnabled(bool isEnabled) {
  Behaviour::SetEnabled(isEnabled);
}

// One method both adds and removes the handlers, so the two lists must stay in step. The flag
// makes a repeated call with the same value do nothing, which prevents double handlers and
// therefore double input. When the player is already gone there is nothing left to detach from,
// and the call returns early.
void PlayerControl::Subscribe(bool on) {
  Player* player = _player.Get();
  if (!player || on == _subscribed) return;
  _subscribed = on;
  game::Character* character = player->Character();
  PlayerGUI* gui = player->GUI();
  ostrel::UIPointerDrag* look = gui ? On<ostrel::UIPointerDrag>(gui->GoLookArea()) : nullptr;
  ostrel::UIPointerClick* jump = gui ? On<ostrel::UIPointerClick>(gui->GoActionJump()) : nullptr;
  if (on) {
    if (character) character->EventDeath.Add(this, &PlayerControl::OnCharacterDeath);
    if (look) {
      look->eventDrag.Add(this, &PlayerControl::OnLookDrag);
      look->eventDragEnd.Add(this, &PlayerControl::OnLookDragEnd);
    }
    if (jump) {
      jump->eventDown.Add(this, &PlayerControl::OnJumpDown);
      jump->eventUp.Add(this, &PlayerControl::OnJumpUp);
    }
  } else {
    if (character) character->EventDeath.Remove(this, &PlayerControl::OnCharacterDeath);
    if (look) {
      look->eventDrag.Remove(this, &PlayerControl::OnLookDrag);
      look->eventDragEnd.Remove(this, &PlayerControl::OnLookDragEnd);
    }
    if (jump) {
      jump->eventDown.Remove(this, &PlayerControl::OnJumpDown);
      jump->eventUp.Remove(this, &PlayerControl::OnJumpUp);
    }
  }
}

void PlayerControl::OnStart() {
  // From here on the joystick can replace the keyboard axes in OnUpdate, and the look drag
  // replaces the arrow axes in OnLateUpdate.
  _useMobileControl = true;
  Subscribe(true);
}

void PlayerControl::OnDestroy() {
  Subscribe(false);
}

// Clears the stick as well as the record, since OnUpdate reads the stick again on the next frame
// and would refill the record from it.
void PlayerControl::OnCharacterDeath() {
  if (Player* player = _player.Get())
    if (PlayerGUI* gui = player->GUI())
      if (engine::Joystick* stick = gui->JoystickMove()) stick->Reset();
  _input.Reset();
  _inputActionJetpackDown = false;
}

void PlayerControl::OnLookDrag(engine::PointerEventData& data) {
  float dpi = ScreenDpi();
  // Dividing by the dots per inch turns pixels into inches, so the same finger travel counts the
  // same on any screen: 96 pixels at 96 dpi and 320 pixels at 320 dpi both give 1.
  _inputLookX = data.delta.x / dpi;
  _inputLookY = data.delta.y / dpi;
}

void PlayerControl::OnLookDragEnd(engine::PointerEventData& data) {
  _inputLookX = 0;
  _inputLookY = 0;
}

void PlayerControl::OnJumpDown() {
  if (!_isJumpable) return;
  // Two flags serve two uses: this one is cleared by the update that turns it into a jump, while
  // the held flag lasts until release and flies the jetpack.
  _inputTouchActionDown = true;
  _jumpButtonHeld = true;
}

void PlayerControl::OnJumpUp() {
  if (!_isJumpable) return;
  _inputTouchActionDown = false;
  _jumpButtonHeld = false;
}

void PlayerControl::OnUpdate() {
  Player* player = _player.Get();
  engine::Input* input = engine::Input::Find();
  if (!player || !input) return;
  game::Character* character = player->Character();
  CharacterKC* controller = character ? character->Controller() : nullptr;

  _inputMoveX = input->GetAxis("Horizontal");
  _inputMoveY = input->GetAxis("Vertical");
  if (_useMobileControl)
    if (PlayerGUI* gui = player->GUI())
      if (engine::Joystick* stick = gui->JoystickMove()) {
        // The stick replaces an axis only when it is off centre on that axis, so the keyboard
        // still works beside an idle stick.
        if (stick->Horizontal() != 0) _inputMoveX = stick->Horizontal();
        if (stick->Vertical() != 0) _inputMoveY = stick->Vertical();
      }

  // One jump per press: a key or button press arms it, the first frame that sees it armed fires it.
  if (input->GetKeyDown(kJumpKey)) {
    // On the frame Space goes down, this arms the jump, and the code below sends jumpDown and
    // marks it consumed. On the next frame Space is merely held, the empty branch leaves it
    // consumed, and jumpDown goes out false.
    _inputActionConsumed = false;
  } else if (input->GetKey(kJumpKey)) {
  } else {
    _inputActionConsumed = true;
    if (_inputTouchActionDown) {
      _inputActionConsumed = false;
      _inputTouchActionDown = false;
    }
  }

  _input.moveAxisForward = _inputMoveY;
  _input.moveAxisRight = _inputMoveX;

  CharacterBooster* booster = character ? character->GetComponentCached<CharacterBooster>() : nullptr;
  bool jetpackMode = booster && booster->BoosterJetpackEnabled().value();
  if (jetpackMode) {
    // The jetpack flies while the jump control is held: Space, or the jump button under a finger. A button
    // hidden under the finger (death, a hatch) never hears it lift, so a hidden button counts as released.
    PlayerGUI* gui = player->GUI();
    engine::SceneObject* button = gui ? gui->GoActionJump() : nullptr;
    if (!button || !button->ActiveInHierarchy()) _jumpButtonHeld = false;
    _inputActionJetpackDown = input->GetKey(kJumpKey) || _jumpButtonHeld;
    _input.jumpDown = false;
    _input.jetpackDown = _inputActionJetpackDown;
  } else {
    _inputActionJetpackDown = false;
    _input.jetpackDown = false;
    if (_inputActionConsumed) {
      _input.jumpDown = false;
    } else {
      _input.jumpDown = true;
      _inputActionConsumed = true;
    }
  }

  // Without a camera the record keeps the last rotation it was given.
  if (CameraManager* cameras = player->CameraManager())
    if (engine::Transform* camera = cameras->cameraTransform()) _input.cameraRotation = camera->Rotation();

  // Passed on every frame, so the controller leaves world-space movement as soon as the override
  // ends. An override of (0.5, 0, 1) arrives as right 0.5 and forward 1; jump and jetpack input
  // are not overridden.
  if (controller) controller->UseWorldMoveInputVector(_isOverrideMovement);
  if (_isOverrideMovement) {
    _inputMoveX = _overrideMoveX;
    _inputMoveY = _overrideMoveY;
    _input.moveAxisRight = _overrideMoveX;
    _input.moveAxisForward = _overrideMoveY;
  }

  _input.crouchDown = false;
  _input.crouchUp = false;

  // Comes last so that the lock also beats the override. The record is still sent, with zero
  // movement and no actions but a current camera rotation.
  if (_isLockControl) {
    _input.moveAxisForward = 0;
    _input.moveAxisRight = 0;
    _input.jumpDown = false;
    _input.jetpackDown = false;
    _input.crouchDown = false;
    _input.crouchUp = false;
  }

  if (controller) controller->SetInputs(_input);
}

void PlayerControl::OnLateUpdate() {
  Player* player = _player.Get();
  engine::Input* input = engine::Input::Find();
  if (!player) return;
  float x = input ? input->GetAxis("HorizontalArrow") : 0;
  float y = input ? input->GetAxis("VerticalArrow") : 0;
  if (_useMobileControl) {
    // One drag event turns the camera once. A drag is a distance and the free look's input a speed, so the
    // distance is spread over the frame time: the same finger travel turns the camera as far at any frame rate
    // (the sensitivity is tuned at 60 frames a second).
    const float dt = engine::GameTime().deltaTime;
    // A drag of 0.5 gives a speed of 0.5 at 60 frames a second, and 0.25 at 30, where each frame
    // lasts twice as long, so the turn is equal. A frame time of zero yields no turn instead of a
    // division by zero.
    const float perSecond = dt > 0 ? 1 / (kLookTuningFps * dt) : 0;
    x = _inputLookX * perSecond;
    y = _inputLookY * perSecond;
    // A finger resting on the screen sends no new delta, so without this the last one would turn
    // the camera on every frame.
    _inputLookX = 0;
    _inputLookY = 0;
  }
  if (CameraManager* cameras = player->CameraManager())
    cameras->UpdateInput({x * _lookSensitive, y * _lookSensitive, 0});
}

// Sends the record immediately, because OnUpdate clears both crouch flags before its own send and
// the request would be lost.
void PlayerControl::ForceCrouch() {
  _input.crouchDown = true;
  _input.crouchUp = false;
  if (Player* player = _player.Get())
    if (game::Character* character = player->Character())
      if (CharacterKC* controller = character->Controller()) controller->SetInputs(_input);
}

void PlayerControl::ForceUncrouch() {
  _input.crouchDown = false;
  _input.crouchUp = true;
  if (Player* player = _player.Get())
    if (game::Character* character = player->Character())
      if (CharacterKC* controller = character->Controller()) controller->SetInputs(_input);
}

}  // namespace game
