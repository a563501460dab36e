#pragma once
// The game needs a connection. Internet_Checker, placed in the splash and kept across scene loads, probes every
// checkInterval real seconds through the connectivity check, which opens the no-connection view when offline
// and closes it when online; its 1 s pacing runs on game time, so the loop stands still while the game is
// paused. Internet_View is that view: its try-again button probes again behind a turning spinner shown for at
// least _minWaitTime real seconds (the retry works while paused), then closes the view or shows the error.

#include "engine/tasks/task.h"
#include "framework/core/mono_singleton.h"
#include "framework/presentation/button/ui_button_base.h"

namespace engine {
class Image;
class UiMaterial;
}  // namespace engine

namespace ostrel {
class View;
}

namespace game {

class Internet_TryAgain_Button;

class Internet_Checker : public ostrel::MonoSingleton<Internet_Checker> {
 public:
  static void Describe(engine::Fields<Internet_Checker>& fields);

  /// One probe without the view, bound to the running checker; nothing when no checker runs.
  static void ForceCheckNow();
  /// Whether the connectivity check's no-connection view exists and is active in the scene.
  static bool IsInternetPopupVisible();

  float checkInterval = 10;  ///< Real seconds between two probes.

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Task<> LoopCheck();
  static engine::Task<> ForceCheck();

  bool _isRunning = false;
  float _lastCheckTime = 0;  ///< Real seconds since start at the latest probe.
};

class Internet_View : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Internet_View>& fields);

  /// Starts a retry; it ends with the view's object.
  void TryConnect();
  bool IsRotating() const { return _isRotating; }

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  engine::Task<> HandleConnecting();
  ostrel::View* view();

  engine::Ref<engine::SceneObject> _goError;       ///< Shown after a failed retry.
  engine::Ref<engine::SceneObject> _goConnecting;  ///< Shown while retrying.
  engine::Ref<Internet_TryAgain_Button> _btnTryAgain;
  engine::Ref<engine::Transform> _connectingTrans;  ///< The spinner.
  float _rotateSpeed = 180;                         ///< Degrees per real second, clockwise on screen.
  float _minWaitTime = 3.5f;                        ///< Real seconds the spinner shows at least.
  bool _isRotating = false;
  engine::Ref<ostrel::View> _view;
};

class Internet_TryAgain_Button : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<Internet_TryAgain_Button>& fields);

  /// The button's flag, and the frame's material: none when interactable, the grey one when not.
  void SetInteractable(bool isInteractable);

 protected:
  void Button_OnClick() override;

 private:
  Internet_View* internetView();

  engine::Ref<engine::Image> _imgFrame;
  engine::Ref<engine::UiMaterial> _grayscaleMat;
  engine::Ref<Internet_View> _internetView;
};

}  // namespace game
