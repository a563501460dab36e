#pragma once
// The fly-to-bar tuning of one currency: the flying icon and its arrival effect and sound, the curve's control
// offsets (pixels), the timing of a burst (seconds) and the flight's ease curve. A plain asset the counters,
// the burst template and FactoryCurrency refer to; every field is designer-set and zero until set.

#include <glm/glm.hpp>
#include <string>

#include "engine/content/asset.h"
#include "engine/math/curve.h"
#include "engine/tween/ease.h"
#include "framework/presentation/audio/audio_config.h"
#include "game/foundation/currency.h"

namespace game {

class CurrencySpreadConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<CurrencySpreadConfig>& fields);

  /// The currency (the Type property; Object::Type is the engine's type query).
  CurrencyType type() const { return _type; }
  const std::string& prefab() const { return _prefab; }
  const std::string& vfxEnd() const { return _vfxEnd; }
  ostrel::AudioConfig* sfxEnd() const { return _sfxEnd.Get(); }
  glm::vec3 controlStart() const { return _controlStart; }
  glm::vec3 controlEnd() const { return _controlEnd; }
  float fadeInDuration() const { return _fadeInDuration; }
  float fadeOutDuration() const { return _fadeOutDuration; }
  float sequenceDelay() const { return _sequenceDelay; }
  float sequenceDuration() const { return _sequenceDuration; }
  float backDuration() const { return _backDuration; }
  float backDistance() const { return _backDistance; }
  float scaleDuration() const { return _scaleDuration; }
  engine::Ease scaleEase() const { return _scaleEase; }
  float flyDuration() const { return _flyDuration; }
  float flyDelay() const { return _flyDelay; }
  const engine::Curve& flyCurve() const { return _flyCurveBuilt; }
  /// Seconds from a burst's start until its first icon arrives: when the counter starts to count up.
  float reachEndDelay() const { return _sequenceDelay + _scaleDuration + _backDuration + _flyDelay + _flyDuration; }

 protected:
  void OnLoaded() override;

 private:
  CurrencyType _type = CurrencyType::Coin;
  std::string _prefab;  ///< Template of one flying icon.
  std::string _vfxEnd;  ///< Template spawned where an icon arrives; empty: none.
  engine::Ref<ostrel::AudioConfig> _sfxEnd;
  glm::vec3 _controlStart{0};
  glm::vec3 _controlEnd{0};
  float _fadeInDuration = 0;
  float _fadeOutDuration = 0;
  float _sequenceDelay = 0;
  float _sequenceDuration = 0;
  float _backDuration = 0;
  float _backDistance = 0;
  float _scaleDuration = 0;
  engine::Ease _scaleEase = engine::Ease::Unset;
  float _flyDuration = 0;
  float _flyDelay = 0;
  std::vector<glm::vec4> _flyCurve;  ///< Keys: time, value, in slope, out slope.
  engine::Curve _flyCurveBuilt;
};

}  // namespace game
