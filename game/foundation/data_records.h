#pragma once
// Two small saved records: DataWorld, the world progress (unlocked worlds, the best and the current world),
// and DataMaster, the game-wide switches (debug advertisement skips, the debug interface switch, the rating
// prompt's state). Members missing from an older file take their defaults.

#include <map>

#include "framework/core/c_value.h"
#include "framework/core/data_block.h"

namespace game {

/// One world's saved unlock flag; it never returns to false.
struct World_Data {
  static void Describe(engine::Fields<World_Data>& fields);
  bool IsUnlocked() const { return _isUnlocked; }
  void Unlock() { _isUnlocked = true; }
  bool _isUnlocked = false;
};

class DataWorld : public ostrel::CDataBlock<DataWorld> {
 public:
  static void Describe(engine::Fields<DataWorld>& fields);
  /// The world's record, created locked on first request.
  static World_Data& Get(int ID);
  static ostrel::CValue<int>& WorldIndex() { return instance()._worldIndex; }
  static ostrel::CValue<int>& BestWorld() { return instance()._bestWorld; }

 private:
  std::map<int, World_Data> _data;
  ostrel::CValue<int> _bestWorld{1};
  ostrel::CValue<int> _worldIndex{1};
};

class DataMaster : public ostrel::CDataBlock<DataMaster> {
 public:
  static void Describe(engine::Fields<DataMaster>& fields);
  static ostrel::CValue<bool>& adsRewardSkip() { return instance()._adsRewardSkip; }
  static ostrel::CValue<bool>& adsInterSkip() { return instance()._adsInterSkip; }
  static ostrel::CValue<bool>& adsBannerSkip() { return instance()._adsBannerSkip; }
  static ostrel::CValue<bool>& uiHidden() { return instance()._uiHidden; }
  static ostrel::CValue<bool>& RatingDone() { return instance()._ratingDone; }
  static ostrel::CValue<int>& RatingShowCount() { return instance()._ratingShowCount; }

 private:
  ostrel::CValue<bool> _adsRewardSkip{false};
  ostrel::CValue<bool> _adsInterSkip{false};
  ostrel::CValue<bool> _adsBannerSkip{false};
  ostrel::CValue<bool> _uiHidden{false};
  ostrel::CValue<bool> _ratingDone{false};
  ostrel::CValue<int> _ratingShowCount{0};
};

}  // namespace game
