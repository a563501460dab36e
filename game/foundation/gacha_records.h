#pragma once
// The egg hatch settings: the saved fast-mode switch and the configured timings of automatic hatching and of
// the reveal panel's slide-out.

#include <glm/glm.hpp>

#include <vector>

#include "engine/math/curve.h"
#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"

namespace game {

class DataGacha : public ostrel::CDataBlock<DataGacha> {
 public:
  static void Describe(engine::Fields<DataGacha>& fields);
  /// Hatches skip the egg animation.
  static ostrel::CValue<bool>& IsFastMode() { return instance()._isFastMode; }

 private:
  ostrel::CValue<bool> _isFastMode{false};
};

class FactoryGacha : public ostrel::ScriptableObjectSingleton<FactoryGacha> {
 public:
  static void Describe(engine::Fields<FactoryGacha>& fields);
  /// Seconds a revealed pet stays before an automatic run closes it and hatches again.
  static float TimeBetweenAutoHatch();
  /// Seconds of the reveal panel's slide-out.
  static float GachaCloseDuration();
  static const engine::Curve& GachaCloseCurve();
  /// Authoring: the close curve through (0, 0), (0.3, -0.2) and (1, 1), flat tangents.
  void SetEaseInBackCurve();

 protected:
  void OnInitialize() override;

 private:
  void BuildCloseCurve();
  float _timeBetweenAutoHatch = 1;
  float _gachaCloseDuration = 0.3f;
  std::vector<glm::vec4> _gachaCloseCurve;  ///< Keys: time, value, in slope, out slope.
  engine::Curve _closeCurve;
};

}  // namespace game
