/*
 * Keeps one in-memory map of values, filled from disk on the first access and written back whole
 * after a change. Getters look the key up in that map and return the fallback when it is missing
 * or holds another kind; setters go through Set, which stores the value and saves at once. The map
 * is resettable class-wide state, so an engine reset drops it and the next access reads the file
 * again.
 */
#include "engine/core/preferences.h"

#include <filesystem>

#include "engine/content/data.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
struct Store {
  bool loaded = false;
  Data values = Data::Map();
};
Store& GetStore() {
  return ResettableState<Store>();
}
std::string FilePath() {
  return (std::filesystem::path(Runtime::Current().PersistentDataDir()) / "preferences.json").string();
}
Data& Values() {
  Store& s = GetStore();
  if (!s.loaded) {
    // Set before the read, so a missing or garbled file is tried once per run and not on each
    // access.
    s.loaded = true;
    if (auto bytes = AtomicFile::Read(FilePath())) {
      try {
        Data parsed = Data::FromJson(std::string(bytes->begin(), bytes->end()));
        // Valid JSON that is not a map is dropped without a warning.
        if (parsed.IsMap()) s.values = std::move(parsed);
      } catch (const ContentError&) {
        Log::Warning("the preference file was unreadable and starts empty");
      }
    }
  }
  return s.values;
}
void Set(std::string_view key, Data value) {
  Values().Set(key, std::move(value));
  if (!Preferences::Save()) Log::Error("could not save the preferences to {}", FilePath());
}
}  // namespace

bool Preferences::HasKey(std::string_view key) {
  return Values().Find(key) != nullptr;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Data* v = Values().Find(key);
  return v && v->IsString() ? v->AsString() : std::string(fallback);
}
int64_t Preferences::GetInt(std::string_view key, int64_t fallback) {
  const Data* v = Values().Find(key);
  return v && v->GetKind() == Data::Kind::Int ? v->AsInt() : fallback;
}
double Preferences::GetFloat(std::string_view key, double fallback) {
  const Data* v = Values().Find(key);
  return v && v->IsNumber() ? v->AsDouble() : fallback;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, Data(std::string(value)));
}
void Preferences::SetInt(std::string_view key, int64_t value) {
  Set(key, Data(value));
}
void Preferences::SetFloat(std::string_view key, double value) {
  Set(key, Data(value));
}
void Preferences::DeleteKey(std::string_view key) {
  // Erasing a key that was not there writes nothing.
  if (Values().Erase(key)) Save();
}
void Preferences::DeleteAll() {
  Values() = Data::Map();
  Save();
}
bool Preferences::Save() {
  return AtomicFile::Write(FilePath(), Values().ToJson(2));
}

}  // namespace engine
