#pragma once
// The SDK's enciphered preference records. A record class T derives from BasePref<T>, names itself with
// `static constexpr Pref kPref{"name"}` and lists its fields in Describe (registered with VANTER_RECORD). The
// base keeps one shared record, loaded on first access from the preference store under the enciphered name,
// and writes it back whole, enciphered, by Save. A stored record that no longer deciphers or parses is
// reported and replaced by the defaults.

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/static_state.h"
#include "sdk/encrypt_utils.h"
#include "sdk/socket_records.h"

namespace quenlo {

/// A record class's stored name, before enciphering.
struct Pref {
  const char* Name;
};

template <class T>
class BasePref {
 public:
  virtual ~BasePref() = default;

  /// The shared record; loaded on first access (defaults, with Init, on a fresh device).
  static T& Instance() {
    std::optional<T>& instance = mInstance();
    if (!instance) instance = Load();
    return *instance;
  }
  /// Writes the shared record, if loaded, and flushes the store.
  static void Save() {
    if (!mInstance()) return;
    engine::Preferences::SetString(prefName(), EncryptUtils::Encrypt(SocketRecordCodec::Write(*mInstance()).ToJson()));
    engine::Preferences::Save();
  }
  /// The preference key: the enciphered name, computed once per run.
  static const std::string& prefName() {
    std::optional<std::string>& name = State().prefName;
    if (!name) name = EncryptUtils::Encrypt(T::kPref.Name);
    return *name;
  }

  /// Runs once on a record that was newly made, not loaded.
  virtual void Init() {}

 private:
  struct Shared {
    std::optional<T> instance;
    std::optional<std::string> prefName;
  };
  static Shared& State() { return engine::ResettableState<Shared>(); }
  static std::optional<T>& mInstance() { return State().instance; }

  static T Load() {
    std::string stored = engine::Preferences::GetString(prefName());
    if (stored.empty()) {
      T fresh;
      fresh.Init();
      return fresh;
    }
    try {
      std::optional<std::string> json = EncryptUtils::Decrypt(stored);
      if (!json) throw std::runtime_error("does not decipher");
      return SocketRecordCodec::Read<T>(engine::Data::FromJson(*json));
    } catch (const std::exception& e) {
      engine::Log::Warning("Stored record {} is unreadable ({}); starting from defaults", T::kPref.Name, e.what());
      T fresh;
      fresh.Init();
      return fresh;
    }
  }
};

}  // namespace quenlo
