#pragma once
// Damage numbers: a floating text shown at a world point with a compact number, coloured light red or gold (and
// a badge) for critical hits, animated by its presets over its live time and then given back to its pool.
// TextDamage builds its sequence at its first show and restarts it afterwards (game time); Text_Damage_Alt builds
// a new one at every show and runs on real time, so it goes on while the game is paused. Both sequences die with
// the text. TextWorldFloating is the plain floating text, which shows nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/tween/tween.h"
#include "framework/core/pool_prefab_config.h"
#include "framework/presentation/floating/text_animation.h"
#include "framework/presentation/ui/ui_text_base.h"

namespace engine {
class Image;
}

namespace ostrel {

class AudioConfig;

class ITextDamage {
 public:
  virtual ~ITextDamage() = default;
  virtual void Show(int damage, const glm::vec3& position, bool isCrit) = 0;
};

class IFloatingText {
 public:
  virtual ~IFloatingText() = default;
  virtual void Display(const std::string& msg, const glm::vec3& position) = 0;
};

/// The fields and the show steps both damage texts share.
class TextDamageBase : public UI_TextBase_Floating, public ITextDamage {
 public:
  static constexpr engine::Color kNormalColor{1, 0.4f, 0.4f, 1};
  static constexpr engine::Color kCriticalColor{1, 0.84f, 0, 1};

  static void Describe(engine::Fields<TextDamageBase>& fields);
  float liveTime() const override { return _liveTime; }
  const std::vector<std::shared_ptr<TextAnimation>>& animations() const { return _animations; }

 protected:
  void OnDestroy() override;
  void PlaceAt(const glm::vec3& position);
  /// Position, label, colour and badge.
  void Present(int damage, const glm::vec3& position, bool isCrit);
  void PlayHitSound();
  void ReleaseToPool();

  engine::Ref<engine::Image> _imgCritical;
  std::string _sprCritical;
  engine::Color _normalColor = kNormalColor;
  engine::Color _criticalColor = kCriticalColor;
  float _liveTime = 3;  ///< Seconds.
  engine::Ref<PoolPrefabConfig> _poolConfig;
  engine::Ref<AudioConfig> _sfxGetHit;
  std::vector<std::shared_ptr<TextAnimation>> _animations;
  engine::Sequence _sequence;
};

class TextDamage : public TextDamageBase {
 public:
  static void Describe(engine::Fields<TextDamage>& fields) {}
  void Show(int damage, const glm::vec3& position, bool isCrit) override;
  engine::Sequence sequence() const { return _sequence; }
};

class Text_Damage_Alt : public TextDamageBase {
 public:
  static void Describe(engine::Fields<Text_Damage_Alt>& fields) {}
  void Show(int damage, const glm::vec3& position, bool isCrit) override;
  engine::Sequence sequence() const { return _sequence; }
};

class TextWorldFloating : public UI_TextBase_Floating, public IFloatingText {
 public:
  static void Describe(engine::Fields<TextWorldFloating>& fields) {}
  void Display(const std::string& msg, const glm::vec3& position) override {}
};

}  // namespace ostrel
