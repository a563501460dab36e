/*
 * Ties the settings of a currency burst to their field names and, once they are loaded, builds the
 * flight's ease curve from its stored keys.
 */
#include "game/foundation/currency_spread_config.h"

#include "framework/presentation/tween/tween_codecs.h"

namespace game {

VANTER_TYPE(game::CurrencySpreadConfig, "Game.CurrencySpreadConfig", engine::Asset);

void CurrencySpreadConfig::Describe(engine::Fields<CurrencySpreadConfig>& fields) {
  fields.Add("_type", &CurrencySpreadConfig::_type)
      .Add("_prefab", &CurrencySpreadConfig::_prefab)
      .Add("_vfxEnd", &CurrencySpreadConfig::_vfxEnd)
      .Add("_sfxEnd", &CurrencySpreadConfig::_sfxEnd)
      .Add("_controlStart", &CurrencySpreadConfig::_controlStart)
      .Add("_controlEnd", &CurrencySpreadConfig::_controlEnd)
      .Add("_fadeInDuration", &CurrencySpreadConfig::_fadeInDuration)
      .Add("_fadeOutDuration", &CurrencySpreadConfig::_fadeOutDuration)
      .Add("_sequenceDelay", &CurrencySpreadConfig::_sequenceDelay)
      .Add("_sequenceDuration", &CurrencySpreadConfig::_sequenceDuration)
      .Add("_backDuration", &CurrencySpreadConfig::_backDuration)
      .Add("_backDistance", &CurrencySpreadConfig::_backDistance)
      .Add("_scaleDuration", &CurrencySpreadConfig::_scaleDuration)
      .Add("_scaleEase", &CurrencySpreadConfig::_scaleEase)
      .Add("_flyDuration", &CurrencySpreadConfig::_flyDuration)
      .Add("_flyDelay", &CurrencySpreadConfig::_flyDelay)
      .Add("_flyCurve", &CurrencySpreadConfig::_flyCurve);
}

// Depends on _flyCurve having been filled from the fields above, since flyCurve() hands out only
// the curve built here.
void CurrencySpreadConfig::OnLoaded() {
  std::vector<engine::Keyframe> keys;
  // Each stored vector becomes one keyframe, in stored order. With no keys the built curve has
  // none either, and the burst then leaves the flight's easing alone.
  for (const glm::vec4& k : _flyCurve) keys.push_back({k.x, k.y, k.z, k.w});
  _flyCurveBuilt = engine::Curve(std::move(keys));
}

}  // namespace game
