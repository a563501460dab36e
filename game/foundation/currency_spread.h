#pragma once
// One fly-to-bar burst, a self-destroying interface object: icons appear round the reward's origin (or burst
// from the screen centre over a grid, in Random mode), dip, and fly along Bezier curves into the counter; a
// "+N" label rises and fades; an optional dark backdrop fades in and out. When the whole burst has played it
// posts Event_Currency_SpreadEnd once and destroys itself. Destroyed early, it posts nothing.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "game/foundation/currency_spread_config.h"
#include "game/foundation/events.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

/// Adds `amount` to the wallet of `type` and posts the burst that flies it into its bar from `from` (screen
/// pixels; the screen centre when none).
void AddCurrencyWithSpread(CurrencyType type, double amount, CurrencySpreadMode mode,
                           std::optional<glm::vec3> from = std::nullopt);

class CurrencySpread : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<CurrencySpread>& fields);

  /// Builds and starts the burst; positions are in screen pixels (an overlay canvas's world space).
  void Construct(glm::vec3 start, glm::vec3 destination, double amount, bool isBlackScreen, CurrencySpreadMode mode);
  CurrencySpreadConfig* config() const { return _config.Get(); }
  /// Row by row over the spawn rectangle: ceil(sqrt(count)) cells a side, one point per cell centre.
  std::vector<glm::vec3> GenerateUniformScreenPoints(int count) const;
  /// Icons this burst made (tests).
  int IconCount() const { return _iconCount; }

 protected:
  void OnDestroy() override;

 private:
  engine::Sequence SpawnItem(glm::vec3 spawnPosition, CurrencySpreadMode mode);
  void PlayText();

  std::vector<engine::Ref<engine::Transform>> _spawnPoints;
  engine::Ref<engine::Transform> _spawnPointRoot;
  engine::Ref<engine::Text> _textCount;
  engine::Ref<engine::CanvasGroup> _textGroup;
  engine::Ref<CurrencySpreadConfig> _config;
  glm::vec4 _randomSpawnRect{0.1f, 0.1f, 0.8f, 0.6f};  ///< x, y, width, height in fractions of the screen.
  CurrencySpreadMode _mode = CurrencySpreadMode::FixedPoints;
  glm::vec3 _desination{0};
  glm::vec3 _controlStart{0};
  glm::vec3 _controlEnd{0};
  engine::Sequence _sequence;
  engine::Sequence _sequenceText;
  std::vector<glm::vec3> _cachedGridPoints;
  int _iconCount = 0;
};

}  // namespace game
