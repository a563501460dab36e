#pragma once
// Named float stats and the timed modifiers that change them. The owner calls Tick, typically once a frame
// with the frame's delta time; a controller is used from one thread at a time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/stat_data_io.h"
#include "framework/core/stat_modifiers.h"

namespace ostrel {

class StatController : public IStatController {
 public:
  float GetStat(const std::string& statId) const override;
  void ModifyStat(const std::string& statId, float value) override;

  /// A Flat modifier is applied at once (delta time 0) and not kept; any other takes effect from the next Tick.
  void AddModifier(std::shared_ptr<IStatModifier> modifier);
  /// Applies every modifier, last added first, and removes each as soon as it reports expired.
  void Tick(float deltaTime);
  /// The live list, in the order added.
  std::vector<std::shared_ptr<IStatModifier>>& GetActiveModifiers() { return _modifiers; }

  /// Writes the pending modifiers to the object's stat file (see StatDataIO for failures).
  void Save(const std::string& objectId) const;
  /// Adds the modifiers of the object's stat file to those already held; nothing when there is no file.
  void Load(const std::string& objectId);
  /// One record for each OverTime and each Flat modifier held, in list order; the other kinds are not written.
  std::vector<StatModifierSaveData> ExportSaveData() const;
  /// Adds each record's modifier in order; a record of an unknown kind throws after the earlier ones are added.
  void ImportSaveData(const std::optional<std::vector<StatModifierSaveData>>& saved);

 private:
  std::map<std::string, float> _stats;
  std::vector<std::shared_ptr<IStatModifier>> _modifiers;
};

}  // namespace ostrel
