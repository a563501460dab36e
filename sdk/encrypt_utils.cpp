/*
 * Enciphers and deciphers stored text under a key chosen anew at each call: the one given to
 * SetKey if there is one, else the one in the settings asset.
 */
#include "sdk/encrypt_utils.h"

#include "engine/core/record_cipher.h"
#include "engine/core/static_state.h"
#include "sdk/quenlo_config.h"

namespace quenlo {

namespace {
std::optional<std::string>& Override() {
  static std::optional<std::string> key;
  static bool registered = [] {
    // An engine reset drops the key given to SetKey; the static initializer registers this only
    // once, however often Override runs.
    engine::StaticState::OnReset([] { key.reset(); });
    return true;
  }();
  (void)registered;
  return key;
}
}  // namespace

std::string EncryptUtils::Key() {
  if (Override()) return *Override();
  QuenloConfig* config = QuenloConfig::CONFIG();
  return config ? config->prefCipherKey : std::string();
}

void EncryptUtils::SetKey(std::string key) {
  Override() = std::move(key);
}

std::string EncryptUtils::Encrypt(const std::string& text) {
  return engine::RecordCipher::Encrypt(Key(), text);
}

std::optional<std::string> EncryptUtils::Decrypt(const std::string& cipherText) {
  return engine::RecordCipher::Decrypt(Key(), cipherText);
}

}  // namespace quenlo
