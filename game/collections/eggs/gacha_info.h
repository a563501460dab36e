#pragma once
// The result panel of a hatch or a reward reveal: the rarity glow, the pet's name and rarity (a badge for
// Divine and Unique), a full-screen close button that works once the panel has faded in, and, during an
// automatic run, a stop button. In an automatic run, or after stop, the panel closes itself when its timer
// ends. Every close ends with Event_Gacha_Complete and Gacha_Static::OnInfoClosed, pet or no pet. With no
// popup open (a reward's reveal), the back key closes the panel too.

#include <vector>

#include "engine/tween/tween.h"
#include "framework/core/mono_singleton.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct Event_Gacha_Exit;

class Gacha_Info : public ostrel::MonoSingleton<Gacha_Info> {
 public:
  static void Describe(engine::Fields<Gacha_Info>& fields);

  /// Shows the panel for `config`, fading in over `duration` seconds, claimable from then.
  void Show(Pet_Config* config, float duration);
  /// At most once per Show.
  void Close();
  /// Stops the timer and any closing and hides the panel, raising nothing (the hatch was abandoned).
  void Hide();
  void ButtonClose_OnClick();
  void ButtonStopAuto_OnClick();
  void OnTweenComplete();

  bool IsShown() const;
  bool IsClaimable() const { return _isClaimable; }
  engine::RectTransform* RootRectTrans();

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Mode_Changed(Gacha_Mode mode);
  void InProgress_Changed(bool isInProgress);
  void StaticBus_Gacha_Exit(const Event_Gacha_Exit* e);
  static void RaiseClosed();

  engine::Ref<engine::SceneObject> _root;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _imgGlow;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtRarity;
  engine::Ref<engine::SceneObject> _rarityDevine;
  engine::Ref<engine::SceneObject> _rarityUnique;
  engine::Ref<engine::SceneObject> _goBlockControl;
  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::Button> _btnStopAuto;
  /// Outline colours of the name text, by rarity number (clamped into the list).
  std::vector<engine::Color> _materials;
  bool _isClosed = false;
  bool _needAutoClose = false;
  bool _isClaimable = false;
  engine::Sequence _sequence;
  engine::Ref<engine::RectTransform> _rootRecTrans;
};

}  // namespace game
