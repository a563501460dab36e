#pragma once
// The pending modifiers of an object on disk: one JSON file per object, "stat_<object id>.json" directly in the
// persistent data folder, holding {"ObjectId": ..., "Modifiers": [{"StatId", "SourceId", "ModifierType" (its
// number), "Value", "Duration", "Elapsed"}, ...]}. Stat values themselves are not saved.
//
// Failures reach the caller: an object id that would leave the data folder (a path separator in it) throws
// std::invalid_argument; a file that cannot be written or read throws std::runtime_error; one that does not
// parse throws engine::ContentError; a record of an unknown kind throws std::logic_error from the factory.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "framework/core/stat_modifiers.h"

namespace ostrel {

struct StatModifierSaveData {
  static void Describe(engine::Fields<StatModifierSaveData>& fields);
  std::string StatId;
  std::string SourceId;
  StatModifierType ModifierType = StatModifierType::Flat;
  float Value = 0;
  float Duration = 0;
  float Elapsed = 0;  ///< Seconds.
};

struct ObjectStatSaveData {
  static void Describe(engine::Fields<ObjectStatSaveData>& fields);
  std::string ObjectId;
  std::vector<StatModifierSaveData> Modifiers;
};

class StatModifierFactory {
 public:
  /// The modifier a record describes, with its elapsed time restored for the timed kinds. An unknown kind
  /// throws std::logic_error (not implemented).
  static std::shared_ptr<IStatModifier> FromSaveData(const StatModifierSaveData& save);
};

class StatDataIO {
 public:
  /// Replaces the object's stat file with the list, as indented JSON (written whole: the old file or the new one).
  static void SaveToDisk(const std::string& objectId, const std::vector<StatModifierSaveData>& modifiers);
  /// The list in the object's stat file, or nullopt when there is none. The id inside the file is not compared.
  static std::optional<std::vector<StatModifierSaveData>> LoadFromDisk(const std::string& objectId);
  /// The object's stat file.
  static std::string FilePath(const std::string& objectId);
};

/// A scene marker of the stat library; it does nothing.
class StatSystemSaveData : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<StatSystemSaveData>& fields) {}
};

}  // namespace ostrel

namespace engine {

/// Modifier kinds are stored by number; an unknown number reads as is and is refused by the factory.
template <>
struct FieldCodec<ostrel::StatModifierType> {
  static void Read(ostrel::StatModifierType& v, const Data& d, ReadContext&) {
    int64_t n = d.AsInt();
    if (n < INT32_MIN || n > INT32_MAX) d.Fail("", "number out of range");
    v = static_cast<ostrel::StatModifierType>(n);
  }
  static Data Write(ostrel::StatModifierType v, WriteContext&) { return Data(static_cast<int64_t>(v)); }
};

}  // namespace engine
