#pragma once
// Saved records. Each record class T (a plain class with Describe, registered with VANTER_RECORD under its
// full type name) derives from CDataBlock<T>: one instance per run, read from its file on first access
// (defaults when the file is absent or unreadable; an unreadable file is first renamed to its name plus
// ".unreadable", so the next save cannot destroy what may still be recovered), written whole when the application
// pauses or quits, in the order the blocks were first loaded. A block never loaded is never written. Files live in
// <data folder>/Ostrel/<full type name>, as CBOR with fields by name, so old saves load.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/core/static_state.h"
#include "engine/object/event.h"

namespace ostrel {

class CDataHelper {
 public:
  static inline const std::string s_deviceFolderName = "Ostrel";
  static std::string GetDevicePath(const std::string& filePath);
  static std::string GetProjectPath(const std::string& filePath);
  /// Serialises a record through its field list. A failure leaves the old file whole and is logged as an error;
  /// the next save tries again.
  static void Save(const engine::TypeInfo& type, const void* record, const std::string& filePath);
  /// Reads a record into `record`; false when absent, cut or garbled (the caller starts from a fresh record).
  /// A file that is there but unreadable is renamed to `filePath` + ".unreadable" (replacing an older one) and
  /// the failure logged as a warning.
  static bool Load(const engine::TypeInfo& type, void* record, const std::string& filePath);
  static void Delete(const std::string& filePath);
  static void DeleteInDevice(const std::string& filePath) { Delete(GetDevicePath(filePath)); }
  /// Deletes every preference value and every file directly in the device folder.
  static void DeleteAllInDevice();
  /// Routine notes (a missing file, a delete of nothing) as info lines of the console.
  static void Log(const std::string& message);

 private:
  static void SetAsideUnreadable(const std::string& filePath, const std::string& reason);
};

class CDataBlockHelper {
 public:
  /// Raised by ClearDeviceData; every loaded block forgets its record.
  static engine::Event<>& eventDelete();
  static void ClearDeviceData();
  /// Writes every loaded block, in first-load order (the hub's pause and quit handlers call this).
  static void SaveAll();
  static void Register(const std::string& fullName, void (*save)(), void (*forget)(), engine::Data (*dump)());
  /// The loaded record of that full type name as data (the driver's `data`); nullopt when none is loaded.
  static std::optional<engine::Data> Dump(const std::string& fullName);
};

template <class T>
class CDataBlock {
 public:
  virtual ~CDataBlock() = default;

  static T& instance() {
    auto& slot = Storage();
    if (!slot) {
      auto loaded = std::make_unique<T>();
      const engine::TypeInfo& type = engine::TypeRegistry::Of<T>();
      if (!CDataHelper::Load(type, loaded.get(), CDataHelper::GetDevicePath(type.FullName())))
        loaded = std::make_unique<T>();
      slot = std::move(loaded);
      static_cast<CDataBlock&>(*slot).Init();
    }
    return *slot;
  }
  static bool IsLoaded() { return Storage() != nullptr; }
  static void Save() {
    const engine::TypeInfo& type = engine::TypeRegistry::Of<T>();
    CDataHelper::Save(type, &instance(), CDataHelper::GetDevicePath(type.FullName()));
  }
  static void Delete() {
    Forget();
    CDataHelper::DeleteInDevice(engine::TypeRegistry::Of<T>().FullName());
  }

 protected:
  /// Subscribes the block to the save moments; overrides call this first, then create missing fields.
  virtual void Init() {
    static bool subscribed = false;
    if (!subscribed) {
      subscribed = true;
      CDataBlockHelper::Register(engine::TypeRegistry::Of<T>().FullName(), &CDataBlock::Save, &CDataBlock::Forget,
                                 &CDataBlock::Dump);
      engine::StaticState::OnReset([] { subscribed = false; });
    }
  }

 private:
  /// The next access loads afresh. The forgotten record stays alive until the engine resets, because views and
  /// handlers may still hold its values.
  static void Forget() {
    if (Storage()) Retired().push_back(std::move(Storage()));
  }
  static engine::Data Dump() {
    struct NoObjects : engine::WriteContext {
      engine::Data ObjectPath(const engine::Object*) override { return {}; }
    } context;
    return engine::TypeRegistry::Of<T>().WriteFields(&instance(), context);
  }
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> slot;
    static bool registered = [] {
      engine::StaticState::OnReset([] {
        slot.reset();
        Retired().clear();
      });
      return true;
    }();
    (void)registered;
    return slot;
  }
  static std::vector<std::unique_ptr<T>>& Retired() {
    static std::vector<std::unique_ptr<T>> retired;
    return retired;
  }
};

}  // namespace ostrel
