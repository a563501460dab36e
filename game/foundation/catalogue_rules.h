#pragma once
// The buying rules that the wing and skin catalogues share. Items are bought with coins in catalogue order, at
// most one position beyond the best bought; the item right after an unlocked next one (given by an offer stand,
// say) may be bought too. Up to `viewNextCount` positions beyond the best show as coming next.

#include <algorithm>
#include <vector>

#include "engine/object/object.h"

namespace game {

struct CatalogueRules {
  /// `Config` offers SortOrder() and IsUnlocked(); `catalogue` is in buying order.
  template <class Config>
  static bool CanUnlock(const Config& item, int best, const std::vector<engine::Ref<Config>>& catalogue) {
    const int order = item.SortOrder();
    if (!catalogue.empty()) {
      const int nextIndex = std::clamp(best + 1, 0, static_cast<int>(catalogue.size()) - 1);
      if (const Config* next = catalogue[static_cast<size_t>(nextIndex)].Get())
        if (next->SortOrder() + 1 == order && next->IsUnlocked()) return true;
    }
    if (item.IsUnlocked()) return false;
    return order <= best + 1;
  }

  template <class Config>
  static bool IsViewNext(const Config& item, int best, int viewNextCount) {
    const int order = item.SortOrder();
    if (item.IsUnlocked() || order < best) return false;
    return order <= best + viewNextCount;
  }
};

}  // namespace game
