#pragma once
// A currency counter: shows one currency's amount as a compact number and counts up over 0.7 s of real time
// when it changes. CurrencyBarSpread, on the same object, plays the fly-to-bar burst of each reward of its
// currency and layer: it freezes the counter at the amount before the reward, spawns the burst just beneath the
// counter, and once the icons arrive counts up while the counter's icon pulses.

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"

namespace engine {
class Text;
}

namespace game {

class CurrencySpreadConfig;

class CurrencyBar : public ostrel::MonoCached {
 public:
  static constexpr float s_duration = 0.7f;  ///< Seconds of real time per count-up.
  static void Describe(engine::Fields<CurrencyBar>& fields);

  /// Counts from the last target to the current amount; a change under 0.001 shows at once.
  void UpdateValue();
  /// Shows `newValue` at once and makes it the counter's target.
  void ForceUpdateValue(double newValue);
  CurrencyType type() const { return _type; }
  double CurrentValue() const { return _currentValue; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  const ostrel::CValue<double>& _value() const { return *_amount; }
  void OnAmountChanged(double) { UpdateValue(); }
  void UpdateText(double value);

  engine::Ref<engine::Text> _txtCount;
  CurrencyType _type = CurrencyType::Coin;
  engine::Tween _tween;
  double _currentValue = 0;
  SharedAmount _amount;  // held, so a clear-all cannot free it under the listener
};

class CurrencyBarSpread : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<CurrencyBarSpread>& fields);

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void StaticBus_ResourceSpreadStart(const Event_Currency_SpreadStart* e);
  void StaticBus_ResourceSpreadClaim(const Event_Currency_SpreadClaim* e);
  static engine::Task<> HandleSpread(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info);
  static engine::Task<> HandleSpreadClaim(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info);
  /// Steps 1 to 3 of both handlers; false when the record is not this counter's.
  static engine::Task<bool> Prepare(engine::Ref<CurrencyBarSpread> self, Currency_Spread_Info info);
  class CurrencySpread* Spawn();
  void StartCountUp(float delay);

  engine::Ref<engine::Transform> _target;
  engine::Ref<CurrencySpreadConfig> _spreadConfig;
  std::string _spreadPrefab;  ///< Burst template carrying a CurrencySpread.
  float _scaleValue = 1.2f;
  engine::Ease _scaleEase = engine::Ease::OutQuart;
  float _scaleDuration = 0.05f;  ///< Seconds per pulse half.
  int _scaleCount = 8;           ///< Pulse halves; even ends at the start scale.
  bool _isOverlay = false;
  engine::Ref<CurrencyBar> _bar;
  engine::Sequence _sequence;
};

}  // namespace game
