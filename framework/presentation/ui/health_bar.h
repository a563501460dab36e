#pragma once
// A health bar in the world (over a character's head): a frame, a yellow layer and a red layer, sliced pictures
// whose widths show health / maximum, and an optional number. On a hit the red layer follows in a blink, the
// yellow one waits a moment of real time and then catches up, leaving a trail of the health just lost, and the
// root pulses. When the health reaches 0 the bar raises EventDie once and hides itself.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/core/c_value.h"
#include "framework/presentation/ui/health_bar_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ostrel {

class HealthBar : public HealthBarBase {
 public:
  struct HealthBarConfig {
    static void Describe(engine::Fields<HealthBarConfig>& fields);
    glm::vec2 normalSizeDelta{15, 2};  ///< Full size of the red and yellow layers, canvas units.
    float delayToChangeHp = 0.1f;      ///< Real seconds before the yellow layer follows.
    float durationChangeRedHp = 0.1f;
    float durationChangeYellowHp = 0.5f;
    float scaleUp = 1.2f;         ///< The pulse's peak uniform scale.
    float scaleDuration = 0.25f;  ///< Seconds of one half of the pulse.
    engine::Ease scaleEase = engine::Ease::Linear;
    bool manuallyInitialize = true;  ///< false: Init(defaultHp, defaultHp) before the first frame.
    float defaultHp = 100;
  };

  static void Describe(engine::Fields<HealthBar>& fields);

  void Init(float maxHp, float hp) override;
  void TakeDamage(float damage, bool immediately) override;

  const CValue<float>& MaxHealth() const { return _maxHealth; }
  const CValue<float>& Health() const { return _health; }

  engine::Event<> EventDie;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowNumber();

  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Image> _barFrame;
  engine::Ref<engine::Image> _barYellow;
  engine::Ref<engine::Image> _barRed;
  engine::Ref<engine::Text> _textHP;
  HealthBarConfig _config;
  CValue<float> _maxHealth{0};
  CValue<float> _health{0};
  engine::Tween _tweenChangeRedHp;
  engine::Tween _tweenChangeYellowHp;
  engine::Tween _tweenScale;
};

}  // namespace ostrel
