#pragma once
// A health bar on the interface: red and yellow pictures filled by health / maximum, and a number or a
// percentage. The red fill follows a hit in a blink; the yellow one waits a moment of real time and catches up.
// At 0 health it raises EventDie once and hides itself.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/presentation/ui/health_bar_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ostrel {

class HealthBarUI : public HealthBarBase {
 public:
  struct HealthBarConfig {
    static void Describe(engine::Fields<HealthBarConfig>& fields);
    glm::vec2 normalSize{150, 20};
    float delayToChangeHp = 0.1f;  ///< Real seconds before the yellow fill follows.
    float durationChangeRedHp = 0.1f;
    float durationChangeYellowHp = 0.5f;
    float scaleDuration = 0.25f;
    engine::Ease scaleEase = engine::Ease::Linear;
  };

  static void Describe(engine::Fields<HealthBarUI>& fields);

  void Init(float maxHp, float hp) override;
  void TakeDamage(float damage, bool immediately) override;

  engine::Event<> EventDie;

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _barRed;
  engine::Ref<engine::Image> _barYellow;
  engine::Ref<engine::Text> _textHP;
  HealthBarConfig _config;
  bool _useTextPercent = false;
  float _maxHealth = 0;
  float _health = 0;
  engine::Tween _tweenRed;
  engine::Tween _tweenYellow;
};

}  // namespace ostrel
