#pragma once
// The SDK's enciphered preference records. EncryptUtils enciphers with the key text of the settings asset
// (`prefCipherKey`, a setting; empty unless configured); EncipheredPref<T> keeps one shared record of type T
// under an enciphered preference key, read on first access and written whole by Save. A stored record that no
// longer deciphers or parses is reported and replaced by the defaults.

#include <optional>
#include <string>

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace quenlo {

class EncryptUtils {
 public:
  /// The key text; the settings asset's `prefCipherKey` unless set here.
  static std::string Key();
  static void SetKey(std::string key);
  static std::string Encrypt(const std::string& text);
  static std::optional<std::string> Decrypt(const std::string& cipherText);
  static bool IsNullOrEmpty(const std::string& text) { return text.empty(); }
};

/// T: a record with `static constexpr const char* kPrefName`, `void Read(const engine::Data&)`,
/// `engine::Data Write() const` and `void Init()` (run once on a record newly made).
template <class T>
class EncipheredPref {
 public:
  /// Loads the stored record, or the defaults (with Init) when there is none or it is unreadable.
  static T Load() {
    std::string stored = engine::Preferences::GetString(EncryptUtils::Encrypt(T::kPrefName));
    T record;
    if (stored.empty()) {
      record.Init();
      return record;
    }
    std::optional<std::string> json = EncryptUtils::Decrypt(stored);
    try {
      if (!json) throw std::runtime_error("does not decipher");
      record.Read(engine::Data::FromJson(*json));
    } catch (const std::exception& e) {
      engine::Log::Warning("Stored record {} is unreadable ({}); starting from defaults", T::kPrefName, e.what());
      record = T();
      record.Init();
    }
    return record;
  }
  static void Save(const T& record) {
    engine::Preferences::SetString(EncryptUtils::Encrypt(T::kPrefName), EncryptUtils::Encrypt(record.Write().ToJson()));
  }
};

}  // namespace quenlo
