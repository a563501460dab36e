#pragma once
// The cipher of the SDK's stored records: TripleDES over the MD5 of the key text of the settings asset
// (`prefCipherKey`, a setting; empty unless configured), as Base64 text.

#include <optional>
#include <string>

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

}  // namespace quenlo
