#pragma once
// Settings of one object pool, authored as a data asset: which template it copies (also its key in the
// registry), whether copies persist across scene loads, and how many it makes in advance and keeps idle.

#include <string>

#include "engine/content/asset.h"

namespace ostrel {

class PoolPrefabConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<PoolPrefabConfig>& fields);

  const std::string& prefab() const { return _prefab; }
  bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
  int spawnAtStart() const { return _spawnAtStart; }
  int spawnCapacity() const { return _spawnCapacity; }
  int spawnCapacityMax() const { return _spawnCapacityMax; }

 private:
  std::string _prefab;  ///< Template content path ("templates/ui/damage_text.yaml").
  bool _dontDestroyOnLoad = false;
  int _spawnAtStart = 0;
  int _spawnCapacity = 10;
  int _spawnCapacityMax = 1000;
};

}  // namespace ostrel
