#pragma once
// The engine's one tween runner: a RuntimeModule owning a pool of tween records.
//
// Normal tweens update after the frame hooks and routines, late ones after the late hooks, fixed ones in each
// physics step, manual ones only in ManualUpdate. A tween bound to a target dies silently when the target dies.
// Tweens run on inactive objects and across scene loads; they end only by completing, by Kill, or with their
// target. Updating allocates nothing: records, their values and callbacks are pooled and made at creation.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenValue;
struct TweenRecord;

class TweenSystem : public RuntimeModule {
 public:
  /// Initial capacity of the update lists; the pool grows by chunks when needed.
  static constexpr size_t kInitialCapacity = 256;

  TweenSystem();
  ~TweenSystem() override;

  /// The running engine's tween system, added on first use. Throws when no engine runs.
  static TweenSystem& Instance();
  /// The running engine's tween system, or nullptr (no engine, or none added yet).
  static TweenSystem* Find();

  /// A tween of `duration` seconds driving `value`. The value object is owned by the tween.
  Tween Create(std::unique_ptr<TweenValue> value, float duration);
  Sequence CreateSequence();
  /// Calls `fn` after `seconds` of game (or real) time.
  Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

  /// Kills every tween bound to `target` (or to the scene object owning it); returns how many.
  int KillTarget(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  /// Live top-level tweens (nested ones count with their sequence).
  size_t ActiveCount() const;
  size_t PoolSize() const { return recordCount; }

  /// Advances manual-phase tweens by `seconds` (and `unscaledSeconds` for unscaled ones; negative: same).
  void ManualUpdate(float seconds, float unscaledSeconds = -1);

  // RuntimeModule
  void FixedStep(float dt) override;
  void AfterUpdate() override;
  void AfterLateUpdate() override;

  // Record access for handles (internal).
  TweenRecord* Resolve(uint32_t index, uint32_t generation);
  void Kill(TweenRecord& record, bool complete);
  void Nest(TweenRecord& parent, TweenRecord& child);
  void Relist(TweenRecord& record);

 private:
  static constexpr uint32_t kChunkSize = 256;  // records are stored in contiguous chunks of this many
  TweenRecord& At(uint32_t index);
  const TweenRecord& At(uint32_t index) const;
  void AddChunk();
  TweenRecord& Allocate();
  void RunPhase(UpdatePhase phase, float dt, float unscaledDt);
  void FreeDead();

  // An update list entry is valid while the record still carries its ticket (a new one on every re-listing).
  struct Entry {
    uint32_t index;
    uint32_t ticket;
  };
  static constexpr int kPhaseCount = 4;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks;
  uint32_t recordCount = 0;
  std::vector<uint32_t> freeList;
  std::vector<Entry> lists[kPhaseCount];    // per phase, in creation order
  std::vector<Entry> pending[kPhaseCount];  // listed since that phase's last update
  std::vector<uint32_t> dead;               // killed, freed once no update runs
  uint32_t nextGeneration = 1;
  uint32_t nextTicket = 1;
  int updating = 0;
};

}  // namespace engine
