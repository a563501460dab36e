/*
 * Keeps stat values in a map and changes them by letting modifiers call back into the controller
 * from Apply. Saving covers only the modifiers held, not the stat values themselves.
 */
#include "framework/core/stat_controller.h"

namespace ostrel {

float StatController::GetStat(const std::string& statId) const {
  auto it = _stats.find(statId);
  // An unknown stat reads as 0 and is not created by the lookup.
  return it == _stats.end() ? 0.0f : it->second;
}

void StatController::ModifyStat(const std::string& statId, float value) {
  // Adds rather than sets; a new stat starts at 0, so 10 followed by -3 leaves 7.
  _stats[statId] += value;
}

void StatController::AddModifier(std::shared_ptr<IStatModifier> modifier) {
  if (!modifier) return;
  if (modifier->ModifierType() == StatModifierType::Flat) {
    modifier->Apply(*this, 0);
    return;
  }
  _modifiers.push_back(std::move(modifier));
}

void StatController::Tick(float deltaTime) {
  // By index and holding the modifier: one added meanwhile lands past the walk and waits for the next tick.
  for (size_t i = _modifiers.size(); i-- > 0;) {
    // Apply can reach the list and shorten it; indices now past its end are skipped.
    if (i >= _modifiers.size()) continue;
    std::shared_ptr<IStatModifier> modifier = _modifiers[i];
    modifier->Apply(*this, deltaTime);
    // Erasing shifts only later entries, which this backward walk has already passed.
    if (modifier->IsExpired()) _modifiers.erase(_modifiers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void StatController::Save(const std::string& objectId) const {
  StatDataIO::SaveToDisk(objectId, ExportSaveData());
}

void StatController::Load(const std::string& objectId) {
  // Nothing is cleared first, so loading the same file twice adds its modifiers twice.
  ImportSaveData(StatDataIO::LoadFromDisk(objectId));
}

std::vector<StatModifierSaveData> StatController::ExportSaveData() const {
  std::vector<StatModifierSaveData> out;
  for (const auto& modifier : _modifiers) {
    if (auto* overTime = dynamic_cast<const OverTimeModifier*>(modifier.get())) {
      out.push_back({overTime->StatId(), overTime->SourceId(), StatModifierType::OverTime, overTime->Value(),
                     overTime->Duration(), overTime->Elapsed()});
    } else if (auto* flat = dynamic_cast<const FlatModifier*>(modifier.get())) {
      out.push_back({flat->StatId(), flat->SourceId(), StatModifierType::Flat, flat->Value(), 0, 0});
    }
  }
  return out;
}

void StatController::ImportSaveData(const std::optional<std::vector<StatModifierSaveData>>& saved) {
  if (!saved) return;
  // Flat records go through AddModifier too, so they change their stat immediately.
  for (const StatModifierSaveData& record : *saved) AddModifier(StatModifierFactory::FromSaveData(record));
}

}  // namespace ostrel
