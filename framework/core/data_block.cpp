/*
 * Moves records between memory, CBOR bytes and files, and keeps the run's list of loaded block
 * types. A block's first load ends in Subscribe, which ties its static handlers to the pause, quit
 * and delete events and lists it for SaveAll and Dump. The list holds function pointers, not
 * records: those stay in CDataBlock<T>. Save and Load turn standard exceptions into log lines, and
 * Load also returns false.
 */
#include "framework/core/data_block.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/scene/runtime.h"
#include "framework/core/mono_callback.h"

namespace ostrel {

namespace {
struct Block {
  std::string name;
  void (*save)();  // what the quit event runs; none for a block that loaded while the hub answered none
  engine::Data (*dump)();
};
// Must reset together with the `subscribed` flag in CDataBlock::Init: if only one of them did, a
// block would be missing from the list or stand in it twice.
struct Registry {
  std::vector<Block> blocks;  // in first-load order
  engine::Event<> eventDelete;
};
Registry& GetRegistry() {
  return engine::ResettableState<Registry>();
}

/// The bytes this run last wrote to each file. A save that would write the same bytes to a file that still has
/// that size is skipped: a pause rewrites every loaded record, and most have not changed since the last one.
struct WrittenFiles {
  std::unordered_map<std::string, std::vector<uint8_t>> bytes;
};
WrittenFiles& Written() {
  return engine::ResettableState<WrittenFiles>();
}

// Fail is relied on not to return; its exception ends in the catch of either Load, so a record
// naming an object counts as unreadable.
struct NoObjectsRead : engine::ReadContext {
  engine::Object* ResolveObject(const engine::Data& path, std::string_view field) override {
    path.Fail(field, "saved records hold no object references");
  }
};
}  // namespace

// filePath must be relative, because joining an absolute path discards the folders before it.
std::string CDataHelper::GetDevicePath(const std::string& filePath) {
  return (std::filesystem::path(engine::Engine().PersistentDataDir()) / s_deviceFolderName / filePath).string();
}

std::string CDataHelper::GetProjectPath(const std::string& filePath) {
  return (std::filesystem::path(engine::Engine().ApplicationDir()) / filePath).string();
}

void CDataHelper::Save(const engine::TypeInfo& type, const void* record, const std::string& filePath) {
  struct NoObjects : engine::WriteContext {
    engine::Data ObjectPath(const engine::Object*) override { return {}; }
  } context;
  try {
    std::vector<uint8_t> bytes = type.WriteFields(record, context).ToCbor();
    auto& written = Written().bytes;
    auto last = written.find(filePath);
    std::error_code ec;
    // Say the last write was 120 bytes and the record encodes to the same 120: the write is
    // skipped while the file is 120 bytes long. If the file was deleted, file_size returns its
    // error value, the sizes differ and the record is written again.
    if (last != written.end() && last->second == bytes && std::filesystem::file_size(filePath, ec) == bytes.size() &&
        !ec)
      return;
    if (!engine::AtomicFile::Write(filePath, bytes)) {
      engine::Log::Error("Save failed: {} could not be written; the file keeps its last saved record", filePath);
      written.erase(filePath);  // what the file holds is not known: the next save writes again
      return;
    }
    written[filePath] = std::move(bytes);
  } catch (const std::exception& e) {
    engine::Log::Error("Save failed: {}: {}", filePath, e.what());
  }
}

void CDataHelper::SetAsideUnreadable(const std::string& filePath, const std::string& reason) {
  const std::string aside = filePath + ".unreadable";
  std::error_code ec;
  std::filesystem::rename(filePath, aside, ec);
  if (ec)
    engine::Log::Error("Load failed: {}: {}; it could not be set aside ({}) and the next save replaces it", filePath,
                       reason, ec.message());
  else
    engine::Log::Warning("Load failed: {}: {}; kept as {}, starting from defaults", filePath, reason, aside);
}

bool CDataHelper::Load(const engine::TypeInfo& type, void* record, const std::string& filePath) {
  std::error_code ec;
  // Only a clear "not there" counts as absent. If the check itself fails, the read below decides.
  if (!std::filesystem::exists(filePath, ec) && !ec) {
    Log("Can't load, file " + filePath + " does not exist! creating new file");
    return false;
  }
  NoObjectsRead context;
  try {
    auto bytes = engine::AtomicFile::Read(filePath);
    if (!bytes) {
      SetAsideUnreadable(filePath, "it cannot be read");
      return false;
    }
    engine::Data data = engine::Data::FromCbor(*bytes);
    // A throw midway can leave `record` partly filled, so callers must drop it on false, as the
    // template Load does.
    type.ReadFields(record, data, context);
    return true;
  } catch (const std::exception& e) {
    SetAsideUnreadable(filePath, e.what());
    return false;
  }
}

bool CDataHelper::Load(const engine::TypeInfo& type, void* record, std::span<const uint8_t> bytes) {
  NoObjectsRead context;
  try {
    type.ReadFields(record, engine::Data::FromCbor(std::vector<uint8_t>(bytes.begin(), bytes.end())), context);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Load failed: {} from {} bytes: {}", type.FullName(), bytes.size(), e.what());
    return false;
  }
}

void CDataHelper::Log(const std::string&) {}

void CDataHelper::Delete(const std::string& filePath) {
  std::error_code ec;
  if (!std::filesystem::exists(filePath, ec)) {
    Log("Can't delete, file " + filePath + " does not exist!");
    return;
  }
  if (!std::filesystem::remove(filePath, ec)) Log("Delete failed: " + ec.message());
}

void CDataHelper::DeleteAllInDevice() {
  engine::Preferences::DeleteAll();
  std::filesystem::path folder = std::filesystem::path(engine::Engine().PersistentDataDir()) / s_deviceFolderName;
  if (!std::filesystem::exists(folder)) return;
  // Files set aside as unreadable lie in this folder too and go with the rest; subfolders stay.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) std::filesystem::remove(entry.path());
}

engine::Event<>& CDataBlockHelper::eventDelete() {
  return GetRegistry().eventDelete;
}

// Afterwards neither record nor file is left, so the next access starts from defaults. The blocks
// stay subscribed, and the next pause or quit writes those defaults to new files.
void CDataBlockHelper::ClearDeviceData() {
  eventDelete().Raise();
  CDataHelper::DeleteAllInDevice();
}

void CDataBlockHelper::SaveAll() {
  // Iterates over a copy, since a save may reload a forgotten record, whose Init could load
  // another block and grow the list.
  auto blocks = GetRegistry().blocks;
  for (const Block& b : blocks)
    if (b.save) b.save();
}

void CDataBlockHelper::Subscribe(const std::string& fullName, void (*onPause)(bool), void (*onQuit)(),
                                 void (*onDelete)(), engine::Data (*dump)()) {
  Registry& r = GetRegistry();
  MonoCallback* hub = MonoCallback::Instance();
  if (hub) {
    hub->EventApplicationPause.Add(*hub, onPause);
    hub->EventApplicationQuit.Add(*hub, onQuit);
  }
  // Done even without a hub, so that a block loaded during quit can still be forgotten and dumped.
  r.eventDelete.Add(onDelete);
  r.blocks.push_back({fullName, hub ? onQuit : nullptr, dump});
}

std::optional<engine::Data> CDataBlockHelper::Dump(const std::string& fullName) {
  // A block stays listed after a clear-all; its dump goes through instance() and so loads the
  // record afresh.
  for (const Block& b : GetRegistry().blocks)
    if (b.name == fullName) return b.dump();
  return std::nullopt;
}

}  // namespace ostrel
