#pragma once
// The egg machine popup, opened by a machine's stand: one row per rarity of the machine with its chance and
// the best pet got of that rarity (or a mystery mark), the price of an egg, Hatch, Auto (an automatic run for
// one rewarded advertisement) and the fast-mode toggle. Its content hides while a hatch plays; its close ends
// the hatch at whatever stage it is and asks for an interstitial break.

#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "framework/presentation/button/ui_button_base.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace ostrel {
class Popup;
}

namespace game {

struct Event_Gacha_Start;
struct Event_Gacha_Complete;

/// One odds row, bound to the machine's row of the same position among its siblings.
class Gacha_Item : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Gacha_Item>& fields);
  void Init(Egg_Gacha_Machine_Config* config);
  void InitGUI();
  void UpdateSummoned();
  bool IsBound() const { return static_cast<bool>(_config); }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void StaticBus_Gacha_Complete(const Event_Gacha_Complete* e);

  engine::Ref<engine::Image> _imgFrame;
  engine::Ref<engine::SceneObject> _goSummoned;
  engine::Ref<engine::SceneObject> _goMysterious;
  engine::Ref<engine::Text> _txtProbability;
  engine::Ref<engine::Text> _txtSummoned;
  engine::Ref<engine::Image> _imgSummoned;
  engine::Ref<Egg_Gacha_Machine_Config> _config;
  Rarity_Gacha_Config _rarity;
};

class Gacha_Popup : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Gacha_Popup>& fields);
  void Init(Egg_Gacha_Machine_Config* config);
  ostrel::Popup* Popup();
  /// Authoring: collects the rows among the popup's children.
  void Load();

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void OnOpenEnd();
  void OnCloseStart();
  void OnCloseEnd();
  void ButtonHatch_OnClick();
  void ButtonAuto_OnClick();
  void StaticBus_Gacha_Start(const Event_Gacha_Start* e);
  void StaticBus_Gacha_Complete(const Event_Gacha_Complete* e);

  engine::Ref<engine::SceneObject> _root;
  engine::Ref<engine::Button> _btnHatch;
  engine::Ref<engine::Button> _btnAuto;
  engine::Ref<engine::Text> _txtCost;
  std::vector<engine::Ref<Gacha_Item>> _items;
  std::vector<engine::Ref<engine::Transform>> _btns;
  float _scaleDuration = 0.3f;  ///< Seconds per button.
  float _scaleDelay = 0.15f;    ///< Seconds between buttons.
  engine::Ease _scaleEase = engine::Ease::OutBack;
  engine::Ref<ostrel::Popup> _popup;
  engine::Sequence _sequence;
  bool _isClosing = false;  // a close was asked for; a close end without one is the scene going away
};

/// The fast-mode switch: flips the saved flag and shows one of two frames.
class Gacha_Toggle_Fast : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<Gacha_Toggle_Fast>& fields);
  void UpdateGUI();

 protected:
  void OnCreated() override;
  void Button_OnClick() override;

 private:
  engine::Ref<engine::Image> _frame;
  std::string _frameDisable;  ///< Sprite while fast mode is off.
  std::string _frameActive;   ///< Sprite while it is on.
};

}  // namespace game
