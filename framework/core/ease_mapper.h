#pragma once
// Eases that every tween kind can play: the standard curves pass through, and the flash, jump and keyed-curve
// eases (which need a tween's own parameters) and the unset ease become linear. The text animations use it for
// their authored eases.

#include "engine/tween/ease.h"

namespace ostrel::EaseMapper {

inline engine::Ease MapEase(engine::Ease ease) {
  int code = static_cast<int>(ease);
  return code >= 2 && code <= 31 ? ease : engine::Ease::Linear;
}

}  // namespace ostrel::EaseMapper
