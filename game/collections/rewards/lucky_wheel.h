#pragma once
// The lucky wheel: a spin draws a segment by weight, turns the wheel for a fixed time along its curve so that
// the winner stops under the pointer, kicking the pointer on the way, and pays it. Spins come one a UTC day,
// from an advertisement or in packs for gems. The checker shows the wheel's entry once the player has hatched
// enough eggs; the button's badge shows that spins wait.

#include <glm/glm.hpp>

#include <vector>

#include "engine/math/curve.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "game/foundation/events.h"

namespace engine {
class Image;
class Text;
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace ostrel {
class Popup;
}

namespace game {

class LuckyWheel_Config;
class UIButtonAdsReward;

class LuckyWheel_Item : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<LuckyWheel_Item>& fields);
  void Construct(LuckyWheel_Config* config);
  void UpdateGUI();
  /// Where a currency win's icons start their flight.
  engine::RectTransform* ThumbnailTrans() const;

 private:
  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _amountText;
  float _maxSize = 150;  ///< Largest icon side, interface units.
  engine::Ref<LuckyWheel_Config> _config;
};

class LuckyWheel : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<LuckyWheel>& fields);
  void Init();
  void UpdateGUI();
  /// A spin that uses no saved spin.
  void Spin();
  void Close();
  bool IsSpinning() const { return _spinning; }
  /// Paying from its destruction: no popup to close, no reveal.
  bool Destroying() const { return _destroying; }

  /// Authoring: the segment items among the wheel's children; segment i of n placed round the centre.
  void LoadItems();
  void ArrangeItemPositions(float radius, float offset);

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void OnOpenEnd();
  void ButtonSpin_OnClick();
  void ButtonBuyGem_OnClick();
  void HandleReward(bool rewarded);
  void SetButtonsInteractable(bool interactable);
  void ShakePointer();
  bool CanSpin() const;
  void Claim();
  static engine::Task<> SpinRoutine(engine::Ref<LuckyWheel> self);

  engine::Ref<engine::Transform> _rotatePivot;
  std::vector<engine::Ref<LuckyWheel_Item>> _items;
  engine::Ref<engine::Transform> _pointer;
  engine::Ref<engine::SceneObject> _goButton;
  std::vector<engine::Ref<engine::Transform>> _btnTrans;
  engine::Ref<engine::Button> _btnSpin;
  engine::Ref<UIButtonAdsReward> _buttonAdsReward;
  engine::Ref<engine::Button> _btnBuyGem;
  engine::Ref<engine::Button> _buttonClose;
  engine::Ref<engine::Text> _txtSpinLeft;
  engine::Ref<engine::Text> _txtBuyAmount;
  engine::Ref<engine::Text> _txtBuyGemCost;
  float _rotateDuration = 5;  ///< Seconds of game time.
  int _numRound = 5;
  std::vector<glm::vec4> _rotateCurve;  ///< Keys: time, value, in slope, out slope; 0 to 1 over 0..1.
  float tolerance = 0.01f;              ///< Degrees.
  bool _shakePointer = true;
  float _pointerShakeDuration = 0.1f;
  engine::Ease _pointerShakeEase = engine::Ease::Linear;
  float _shakeAngle = 15;
  float _scaleDuration = 0.3f;
  float _scaleDelay = 0.15f;
  engine::Ease _scaleEase = engine::Ease::OutBack;

  std::vector<engine::Ref<LuckyWheel_Config>> _configs;
  std::vector<float> _probabilities;
  float _itemAngle = 0;
  float _angleTarget = 0;
  int _randomItemIndex = 0;
  float _currentTime = 0;
  bool _spinning = false;    // drawn and not yet paid
  bool _destroying = false;  // paying from the destruction: no popup to close, no reveal
  engine::Curve _curve;
  engine::Tween _pointerTween;
  engine::Sequence _popIn;
  engine::Ref<ostrel::Popup> _popup;
};

/// The wheel entry's badge: on while spins are saved.
class LuckyWheel_Button : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<LuckyWheel_Button>& fields);

 private:
  void OnLateUpdate() override;
  engine::Ref<engine::SceneObject> _goNotify;
};

/// Counts machine hatches and shows the wheel's entry once the player has progressed.
class LuckyWheel_Checker : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<LuckyWheel_Checker>& fields);
  void CheckAvaiable();
  static bool IsAvailable();

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void StaticBus_Gacha_Hatched(const Event_Gacha_Hatched* e);
  engine::Ref<engine::SceneObject> _root;
};

}  // namespace game
