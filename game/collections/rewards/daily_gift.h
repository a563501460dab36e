#pragma once
// The gift for time played. DailyGift_Manager counts whole seconds of game time into the cycle and refreshes
// the gifts' status; the popup shows one card per gift with its countdown, claims a due gift on a tap, and a
// rewarded advertisement makes every gift due; the entry button's badge shows that one is waiting.

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "framework/core/mono_singleton.h"
#include "framework/presentation/button/ui_button_base.h"
#include "game/foundation/events.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace ostrel {
class Popup;
class UI_Text_TimeCountdownMS;
}  // namespace ostrel

namespace game {

class DailyGift_Manager : public ostrel::MonoSingleton<DailyGift_Manager> {
 public:
  static void Describe(engine::Fields<DailyGift_Manager>& fields);
  /// One frame later: the best world's tier, a new cycle.
  void SwitchGiftTierAndReset();
  /// A new cycle when every gift is claimed.
  void ResetAndLoopGifts();
  void Reset();

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static engine::Task<> SwitchNextFrame(engine::Ref<DailyGift_Manager> self);
  float _timer = 0;
};

class DailyGift_Item : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<DailyGift_Item>& fields);
  void Init(DailyGift_Config* config);
  void InitGUI();
  void UpdateGUI();
  DailyGift_Config* Config() const { return _config.Get(); }

 protected:
  void OnCreated() override;
  void OnDestroy() override;
  void Button_OnClick() override;

 private:
  void StaticBus_SkipAll(const Event_DailyGift_SkipAll* e);
  void Event_TimeUp();

  engine::Ref<engine::Image> _frame;
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _txtDesc;
  engine::Ref<ostrel::UI_Text_TimeCountdownMS> _textCountdown;
  engine::Ref<engine::SceneObject> _goClaimable;
  engine::Ref<engine::SceneObject> _goClaimed;
  glm::vec2 _maxSize{100, 100};  ///< Largest icon size, interface units.
  std::string _frameDefault;     ///< Sprite of a due or claimed gift.
  std::string _frameCountdown;   ///< Sprite of a gift still counting down.
  engine::Ref<DailyGift_Config> _config;
  bool _initialized = false;
};

class DailyGift_Popup : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<DailyGift_Popup>& fields);
  void Init();
  /// Going with its scene: its last close reveals nothing.
  bool Destroying() const { return _destroying; }

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void StaticBus_Claimed(const Event_DailyGift_Claimed* e);
  void ButtonSkip_OnClick();
  ostrel::Popup* popup();

  std::vector<engine::Ref<DailyGift_Item>> _items;
  engine::Ref<engine::SceneObject> _goSkip;
  engine::Ref<engine::Button> _btnSkip;
  engine::Ref<ostrel::Popup> _popup;
  bool _destroying = false;  // the popup's last close comes with its destruction: no reveal then
};

/// The gift entry button's badge: shown while a gift can be claimed.
class DailyGift_Button : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<DailyGift_Button>& fields);

 private:
  void OnUpdate() override;
  engine::Ref<engine::SceneObject> _iconNotify;
};

}  // namespace game
