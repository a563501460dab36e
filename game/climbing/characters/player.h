#pragma once
// The kinematic player of a scene: its character, camera manager, on-screen controls and input collector. It
// loads the current skin when the scene starts, hides the controls while an egg hatches and while the character
// is dead, and offers freeze, win, delayed death, enable and skin operations to scene scripts.

#include <vector>

#include "engine/tasks/task.h"
#include "framework/core/mono_cached.h"
#include "framework/core/mono_singleton.h"

namespace engine {
class Joystick;
}

namespace game {

class Character;
class CameraManager;
class PlayerControl;
class Character_SkinConfig;
struct Event_Player_GUI_SetActive;
struct Event_Gacha_Start;
struct Event_Gacha_Exit;

/// References to the player's on-screen controls.
class PlayerGUI : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<PlayerGUI>& fields);

  engine::SceneObject* GoActionJump() const;
  engine::SceneObject* GoMoveJoystick() const;
  engine::SceneObject* GoLookArea() const;
  /// The move joystick's component, fetched again whenever missing.
  engine::Joystick* JoystickMove();

  void SetJump();
  void SetJetpack();
  void DisableJump();
  void SetShoes() { SetJump(); }

 protected:
  void OnStart() override { SetJump(); }

 private:
  engine::Ref<engine::SceneObject> _goActionJump;
  engine::Ref<engine::SceneObject> _goMoveJoystick;
  engine::Ref<engine::SceneObject> _goLookArea;
  engine::Ref<engine::Joystick> _joystickMove;
};

class Player : public ostrel::MonoSingleton<Player> {
 public:
  static void Describe(engine::Fields<Player>& fields);

  game::Character* Character() const;
  game::CameraManager* CameraManager() const;
  PlayerGUI* GUI() const;
  PlayerControl* Control() const;

  void FreezeCharacter();
  void DeFreezeCharacter();
  void PlayerWin();
  /// Kills the character after `t` seconds of game time (never on the same frame).
  engine::Task<> Dead(float t);
  void SetEnabled(bool isEnabled);
  void ResetControl();
  void LoadSkin(Character_SkinConfig* config);

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;
  void OnStart() override;

 private:
  void StaticBus_GUISetActive(const Event_Player_GUI_SetActive* e);
  void StaticBus_GachaStart(const Event_Gacha_Start* e);
  void StaticBus_GachaExit(const Event_Gacha_Exit* e);
  void Character_EventDeath();
  void Character_EventRevive();
  void SetGUIActive(bool isActive);
  static engine::Task<> DeadRoutine(engine::Ref<Player> self, float t);

  engine::Ref<game::Character> _character;
  engine::Ref<game::CameraManager> _cameraManager;
  engine::Ref<PlayerGUI> _gui;
  engine::Ref<PlayerControl> _control;
  std::vector<engine::Ref<engine::SceneObject>> _victoryConfetties;
};

struct PlayerExtensions {
  /// The player exists and is not destroyed.
  static bool IsValid(const Player* player);
};

}  // namespace game
