#pragma once
// Eases for animations that run on the real-time back-end: the standard named curves (codes 2 to 31) pass
// through; unset, linear, the flashes, the jump and keyed curves become linear.

#include "engine/tween/ease.h"

struct EaseMapper {
  static engine::Ease MapEase(engine::Ease ease) {
    const int code = static_cast<int>(ease);
    return code >= 2 && code <= 31 ? ease : engine::Ease::Linear;
  }
};
