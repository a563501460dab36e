#pragma once
// The key-value preference store: text, integer and float values, written to disk at once on every change
// (an atomic whole-file write of <data folder>/preferences.json). A cut or garbled file loads as empty.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static int64_t GetInt(std::string_view key, int64_t fallback = 0);
  static double GetFloat(std::string_view key, double fallback = 0);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int64_t value);
  static void SetFloat(std::string_view key, double value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes now; every setter already does, so this only retries a failed write.
  static bool Save();
};

}  // namespace engine
