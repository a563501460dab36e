#pragma once
// The running parts of the collect effect: the receiver (CCollectDestination) and its registry, the effect
// object that spawns the items (CCollect), and one flying item (CCollectItem). CCollectHelper::Spawn starts it.

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/object/event.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

class CCollectConfig;

class CCollectDestination : public MonoCached {
 public:
  static void Describe(engine::Fields<CCollectDestination>& fields);

  CCollectConfig* config() const;
  /// The target's world position, or the own object's when no target is set.
  glm::vec3 position();
  void ReturnBegin(int valueCount, int spawnCount);
  void Return();
  void ReturnEnd();
  int returnExpect() const { return _returnExpect; }
  int returnCount() const { return _returnCount; }

  engine::Event<int> eventReturnBegin;  ///< With the amount, not the item count.
  engine::Event<float> eventReturn;     ///< Fraction of the expected items that have arrived.
  engine::Event<> eventReturnEnd;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> _target;
  engine::Ref<CCollectConfig> _config;
  int _returnExpect = 0;
  int _returnCount = 0;
};

struct CCollectDestinationHelper {
  static void Push(CCollectDestination& destination);
  /// Pops the top of the configuration's stack, whichever receiver is on top.
  static void Pop(CCollectDestination& destination);
  static CCollectDestination* Get(const CCollectConfig* config);

 private:
  /// Receivers per configuration (by its never reused id), most recently enabled last.
  static std::map<uint64_t, std::vector<engine::Ref<CCollectDestination>>>& destinationDict();
};

class CCollect : public MonoCached {
 public:
  static void Describe(engine::Fields<CCollect>& fields) {}
  void Construct(CCollectConfig* config, CCollectDestination* destination, int count, std::function<void()> onComplete);

 protected:
  void OnDestroy() override;

 private:
  void SpawnItem(int index);
  void StartEmptinessCheck();
  engine::Ref<CCollectConfig> _config;
  engine::Ref<CCollectDestination> _destination;
  engine::Tween _tween;
  std::function<void()> _onComplete;
};

class CCollectItem : public MonoCached {
 public:
  static void Describe(engine::Fields<CCollectItem>& fields) {}
  void Construct(CCollectConfig* config, CCollectDestination* destination);
  engine::Sequence& sequence() { return _sequence; }
  CCollectDestination* destination() const;
  engine::RectTransform* rectTransform();
  /// The receiver's position, read when the item was constructed.
  glm::vec3 destinationPosition() const { return _destinationPosition; }
  /// The item's world position when it was constructed.
  glm::vec3 startPosition() const { return _startPosition; }

 protected:
  void OnDestroy() override;

 private:
  engine::Sequence _sequence;
  engine::Ref<CCollectDestination> _destination;
  engine::Ref<engine::Transform> _rectTransform;
  glm::vec3 _destinationPosition{0};
  glm::vec3 _startPosition{0};
};

struct CCollectHelper {
  /// Shows `count` (an amount) flying from `spawnPosition` (world) to the configuration's receiver; `onComplete`
  /// runs when the effect has ended, or at once when there is no live receiver.
  static void Spawn(CCollectConfig* config, int count, const glm::vec3& spawnPosition,
                    std::function<void()> onComplete = {});
};

}  // namespace ostrel
