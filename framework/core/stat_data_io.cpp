/*
 * Turns an object's pending stat modifiers into a JSON file and back, and turns a stored record
 * into a live modifier. Saving fills an ObjectStatSaveData and writes it through the type registry
 * by the field lists in the Describe methods; loading reads the file through the same lists and
 * hands back plain records. Building modifiers is a separate step: LoadFromDisk does not call
 * FromSaveData, so an unknown kind goes unnoticed until a caller asks the factory for that
 * modifier.
 */
#include "framework/core/stat_data_io.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/atomic_file.h"
#include "engine/scene/runtime.h"

namespace ostrel {

VANTER_RECORD(ostrel::StatModifierSaveData, "Ostrel.StatModifierSaveData");
VANTER_RECORD(ostrel::ObjectStatSaveData, "Ostrel.ObjectStatSaveData");
VANTER_TYPE(ostrel::StatSystemSaveData, "Ostrel.StatSystemSaveData", engine::Behaviour);

// The strings are the keys in the saved JSON, so renaming one no longer matches files already
// written.
void StatModifierSaveData::Describe(engine::Fields<StatModifierSaveData>& fields) {
  fields.Add("StatId", &StatModifierSaveData::StatId);
  fields.Add("SourceId", &StatModifierSaveData::SourceId);
  fields.Add("ModifierType", &StatModifierSaveData::ModifierType);
  fields.Add("Value", &StatModifierSaveData::Value);
  fields.Add("Duration", &StatModifierSaveData::Duration);
  fields.Add("Elapsed", &StatModifierSaveData::Elapsed);
}

void ObjectStatSaveData::Describe(engine::Fields<ObjectStatSaveData>& fields) {
  fields.Add("ObjectId", &ObjectStatSaveData::ObjectId);
  fields.Add("Modifiers", &ObjectStatSaveData::Modifiers);
}

std::shared_ptr<IStatModifier> StatModifierFactory::FromSaveData(const StatModifierSaveData& save) {
  switch (save.ModifierType) {
    case StatModifierType::Flat:
      return std::make_shared<FlatModifier>(save.StatId, save.Value, save.SourceId);
    case StatModifierType::Percent:
      // A duration of 0 makes this the untimed kind, which applies its share once; the record's
      // Duration and Elapsed are ignored.
      return std::make_shared<PercentModifier>(save.StatId, save.Value, save.SourceId, 0.0f);
    case StatModifierType::OverTime: {
      auto modifier = std::make_shared<OverTimeModifier>(save.StatId, save.Value, save.Duration, save.SourceId);
      // The constructor starts elapsed at 0, so this makes the modifier resume: 10 over 5 s saved
      // at 3 s has about 4 left to add.
      modifier->SetElapsed(save.Elapsed);
      return modifier;
    }
    case StatModifierType::PercentOverTime: {
      auto modifier = std::make_shared<PercentModifier>(save.StatId, save.Value, save.SourceId, save.Duration);
      modifier->SetElapsed(save.Elapsed);
      return modifier;
    }
    case StatModifierType::FlatOverTime: {
      // The rebuilt modifier counts as not yet applied, so its first tick adds Value again.
      auto modifier = std::make_shared<FlatOverTimeModifier>(save.StatId, save.Value, save.Duration, save.SourceId);
      modifier->SetElapsed(save.Elapsed);
      return modifier;
    }
  }
  // Reached when the number matches no enumerator, since the codec casts any 32-bit number to the
  // enum.
  throw std::logic_error("stat modifier type " + std::to_string(static_cast<int>(save.ModifierType)) +
                         " is not implemented");
}

std::string StatDataIO::FilePath(const std::string& objectId) {
  // The id names a file directly in the data folder; a separator would let it name any other file.
  if (objectId.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    throw std::invalid_argument("object id \"" + objectId + "\" is not a plain name");
  return (std::filesystem::path(engine::Engine().PersistentDataDir()) / ("stat_" + objectId + ".json")).string();
}

namespace {
struct NoObjects : engine::WriteContext, engine::ReadContext {
  engine::Data ObjectPath(const engine::Object*) override { return {}; }
  engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
    path.Fail(field, "stat files hold no object references");
  }
};
}  // namespace

void StatDataIO::SaveToDisk(const std::string& objectId, const std::vector<StatModifierSaveData>& modifiers) {
  std::string path = FilePath(objectId);
  ObjectStatSaveData record;
  record.ObjectId = objectId;
  record.Modifiers = modifiers;
  NoObjects context;
  std::string text = engine::TypeRegistry::Of<ObjectStatSaveData>().WriteFields(&record, context).ToJson(2);
  if (!engine::AtomicFile::Write(path, text)) throw std::runtime_error("cannot write " + path);
}

std::optional<std::vector<StatModifierSaveData>> StatDataIO::LoadFromDisk(const std::string& objectId) {
  std::string path = FilePath(objectId);
  // A missing file is a normal answer, distinct from a stored empty list and from a file that
  // exists but cannot be read.
  if (!std::filesystem::exists(path)) return std::nullopt;
  auto bytes = engine::AtomicFile::Read(path);
  if (!bytes) throw std::runtime_error("cannot read " + path);
  engine::Data data =
      engine::Data::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!data.IsMap()) data.Fail("", "a stat file holds one object");
  ObjectStatSaveData record;
  NoObjects context;
  engine::TypeRegistry::Of<ObjectStatSaveData>().ReadFields(&record, data, context);
  // A member is not moved implicitly on return; without std::move the whole list would be copied
  // into the optional.
  return std::move(record.Modifiers);
}

}  // namespace ostrel
