#pragma once
// The cipher of stored records: the key is the MD5 digest of a key text, used as a two-key TripleDES key in
// ECB mode with PKCS7 padding; the enciphered bytes travel as standard Base64. It is a stored format, kept
// for the records already written with it, not a protection of secrets.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RecordCipher {
 public:
  static std::string Encrypt(std::string_view key, std::string_view text);
  /// Nullopt when the text is no Base64, or does not decipher with the key.
  static std::optional<std::string> Decrypt(std::string_view key, std::string_view cipherText);
};

}  // namespace engine
