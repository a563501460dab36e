#pragma once
// Saved records. Each record class T (a plain class with Describe, registered with VANTER_RECORD under its
// full type name) derives from CDataBlock<T>: one instance per run, read from its file on first access
// (defaults when the file is absent or unreadable; an unreadable file is first renamed to its name plus
// ".unreadable", so the next save cannot destroy what may still be recovered), written whole when the application
// pauses or quits, in the order the blocks were first loaded. A block never loaded is never written. Files live in
// <data folder>/Ostrel/<full type name>, as CBOR with fields by name, so old saves load.

#include <memory>
#include <optional>
#include <span>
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
  /// Reads a record from bytes in the save format (a content file's bytes); false, logged, when they are
  /// cut, garbled or of another shape.
  static bool Load(const engine::TypeInfo& type, void* record, std::span<const uint8_t> bytes);

  template <class T>
  static void Save(const T& data, const std::string& filePath) {
    Save(engine::TypeRegistry::Of<T>(), &data, filePath);
  }
  /// The record saved at `filePath`, or none when it is absent or unreadable (see the untyped Load).
  template <class T>
  static std::unique_ptr<T> Load(const std::string& filePath) {
    auto record = std::make_unique<T>();
    if (!Load(engine::TypeRegistry::Of<T>(), record.get(), filePath)) return nullptr;
    return record;
  }
  /// The record held in the bytes of a text asset, or none.
  template <class T>
  static std::unique_ptr<T> Load(std::span<const uint8_t> textAsset) {
    auto record = std::make_unique<T>();
    if (!Load(engine::TypeRegistry::Of<T>(), record.get(), textAsset)) return nullptr;
    return record;
  }
  template <class T>
  static void SaveToDevice(const T& data, const std::string& filePath) {
    Save(data, GetDevicePath(filePath));
  }
  template <class T>
  static std::unique_ptr<T> LoadFromDevice(const std::string& filePath) {
    return Load<T>(GetDevicePath(filePath));
  }

  static void Delete(const std::string& filePath);
  static void DeleteInDevice(const std::string& filePath) { Delete(GetDevicePath(filePath)); }
  /// Deletes every preference value and every file directly in the device folder.
  static void DeleteAllInDevice();
  /// The sink of routine notes (a missing file, a delete of nothing): it discards them. Failed loads and saves
  /// go to the console instead.
  static void Log(const std::string& message);

 private:
  static void SetAsideUnreadable(const std::string& filePath, const std::string& reason);
};

class CDataBlockHelper {
 public:
  /// Raised by ClearDeviceData; every loaded block forgets its record.
  static engine::Event<>& eventDelete();
  static void ClearDeviceData();
  /// Writes every block the pause and quit events write, in first-load order, as a pause does.
  static void SaveAll();
  /// Subscribes a record type at its first load: its pause and quit handlers to the callback hub (skipped
  /// while the hub answers none, during the quit event: such a block loads but is not written), its forget
  /// handler to eventDelete.
  static void Subscribe(const std::string& fullName, void (*onPause)(bool), void (*onQuit)(), void (*onDelete)(),
                        engine::Data (*dump)());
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
      slot = CDataHelper::LoadFromDevice<T>(FullName());
      if (!slot) slot = std::make_unique<T>();
      static_cast<CDataBlock&>(*slot).Init();
    }
    return *slot;
  }
  static bool IsLoaded() { return Storage() != nullptr; }
  /// Writes the record, loading it (or making it fresh) first when it was forgotten.
  static void Save() { CDataHelper::SaveToDevice<T>(instance(), FullName()); }
  static void Delete() {
    CDataBlockHelper_EventDelete();
    CDataHelper::DeleteInDevice(FullName());
  }

 protected:
  /// Subscribes the record type to the save moments and the clear-all, once per run: a record loaded again
  /// after a clear-all keeps the first subscriptions. Overrides call this first, then create missing fields.
  virtual void Init() {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    engine::StaticState::OnReset([] { subscribed = false; });
    CDataBlockHelper::Subscribe(FullName(), &MonoCallback_ApplicationOnPause, &MonoCallback_ApplicationOnQuit,
                                &CDataBlockHelper_EventDelete, &Dump);
  }

  static void MonoCallback_ApplicationOnPause(bool paused) {
    if (paused) Save();
  }
  static void MonoCallback_ApplicationOnQuit() { Save(); }
  /// The next access loads afresh. The forgotten record stays alive until the engine resets, because views and
  /// handlers may still hold its values.
  static void CDataBlockHelper_EventDelete() {
    if (Storage()) Retired().push_back(std::move(Storage()));
  }

 private:
  static const std::string& FullName() { return engine::TypeRegistry::Of<T>().FullName(); }
  static engine::Data Dump() {
    struct NoObjects : engine::WriteContext {
      engine::Data ObjectPath(const engine::Object*) override { return {}; }
    } context;
    return engine::TypeRegistry::Of<T>().WriteFields(&instance(), context);
  }
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> s_instance;  // the loaded record; none until first access and after a clear-all
    static bool registered = [] {
      engine::StaticState::OnReset([] {
        s_instance.reset();
        Retired().clear();
      });
      return true;
    }();
    (void)registered;
    return s_instance;
  }
  static std::vector<std::unique_ptr<T>>& Retired() {
    static std::vector<std::unique_ptr<T>> retired;
    return retired;
  }
};

}  // namespace ostrel
