/*
 * Turns text into the Base64 of its enciphered bytes and back. Both directions use Run, which
 * hashes the key text and makes one pass over the input: Encrypt encodes what Run returns, while
 * Decrypt decodes first and then calls it. A failure in Run is nullopt, which Decrypt passes on
 * and Encrypt turns into an empty string.
 */
#include "engine/core/record_cipher.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <memory>
#include <vector>

namespace engine {

namespace {
using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// An MD5 digest is 16 bytes, exactly the key length of the two-key cipher.
std::vector<unsigned char> KeyOf(std::string_view key) {
  std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  EVP_Digest(key.data(), key.size(), digest.data(), &size, EVP_md5(), nullptr);
  digest.resize(size);
  return digest;
}

std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
  Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::vector<unsigned char> k = KeyOf(key);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, k.data(), nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Room for the padding, which adds 1 to 8 bytes: 5 bytes become 8, and 8 become 16.
  std::string out(input.size() + 16, '\0');
  int written = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(written + tail));
  return out;
}
}  // namespace

std::string RecordCipher::Encrypt(std::string_view key, std::string_view text) {
  std::string raw = Run(key, text, true).value_or(std::string());
  // Four characters per started group of three bytes, plus the terminating zero that
  // EVP_EncodeBlock writes: 8 bytes need 12 + 1.
  std::string out(4 * ((raw.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> RecordCipher::Decrypt(std::string_view key, std::string_view cipherText) {
  if (cipherText.size() % 4 != 0) return std::nullopt;
  std::string raw(3 * (cipherText.size() / 4) + 1, '\0');
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                      reinterpret_cast<const unsigned char*>(cipherText.data()), static_cast<int>(cipherText.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding bytes as data.
  size_t pad = 0;
  // Twelve characters ending in one '=' decode to n = 9, of which 8 are real.
  if (!cipherText.empty() && cipherText.back() == '=')
    pad = cipherText.size() >= 2 && cipherText[cipherText.size() - 2] == '=' ? 2 : 1;
  raw.resize(static_cast<size_t>(n) - pad);
  return Run(key, raw, false);
}

}  // namespace engine
