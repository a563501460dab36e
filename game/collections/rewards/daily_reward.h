#pragma once
// The login calendar: seven cards of the current week, today's one claimable once per UTC date; a missed day
// costs nothing, the next claim takes the next day. The entry button's badge shows that today's reward waits.

#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "framework/presentation/button/ui_button_base.h"
#include "game/foundation/events.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ostrel {
class Popup;
}

namespace game {

class Rarity;

class DailyReward_Item : public ostrel::UIButtonBase {
 public:
  static void Describe(engine::Fields<DailyReward_Item>& fields);
  void Init(DailyReward_Config* config);
  void ForceUpdateDisplay() { UpdateDisplay(); }
  void UpdateDisplay();
  DailyReward_Config* Config() const { return _config.Get(); }

 protected:
  void OnCreated() override;
  void OnDestroy() override;
  void Button_OnClick() override;

 private:
  void StaticBus_Claimed(const Event_DailyReward_Claimed* e);

  engine::Ref<engine::Image> _frame;
  engine::Ref<engine::Text> _txtDay;
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _txtDesc;
  engine::Ref<engine::SceneObject> _goClaimed;
  engine::Ref<Rarity> _rarity;
  bool _isSmall = true;
  float _maxNativeSize = 128;  ///< Largest icon side, interface units.
  std::string _frameDefault;
  std::string _frameToday;
  engine::Color _colorDefault{1, 1, 1, 1};
  engine::Color _colorToday{1, 0.88f, 0.3f, 1};
  engine::Ref<DailyReward_Config> _config;
};

class DailyReward_Popup : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<DailyReward_Popup>& fields);
  void Initialize();
  void ForceUpdate();
  /// Going with its scene: its last close reveals nothing.
  bool Destroying() const { return _destroying; }

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void StaticBus_Claimed(const Event_DailyReward_Claimed* e);
  ostrel::Popup* popup();

  std::vector<engine::Ref<DailyReward_Item>> _items;
  engine::Ref<ostrel::Popup> _popup;
  bool _destroying = false;  // the popup's last close comes with its destruction: no reveal then
};

/// The calendar entry button's badge: on while today's reward can be claimed.
class DailyReward_Button : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<DailyReward_Button>& fields);

 private:
  void OnLateUpdate() override;
  engine::Ref<engine::SceneObject> _goNotify;
};

}  // namespace game
