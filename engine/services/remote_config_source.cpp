/*
 * Fetch rebuilds the whole table from the file, and GetString answers from that table alone, so it
 * finds nothing before the first successful Fetch.
 */
#include "engine/services/remote_config_source.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

LocalRemoteConfigSource::LocalRemoteConfigSource(std::string dataDir) : path(dataDir + "/remote_config.json") {}

bool LocalRemoteConfigSource::Fetch() {
  // Cleared before the file is opened, so a failed fetch leaves no values from an earlier one.
  values.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below.
  nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object()) {
    Log::Warning("Remote configuration {} is not a JSON object; using defaults", path);
    return false;
  }
  for (const auto& [key, value] : root.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return true;
}

std::optional<std::string> LocalRemoteConfigSource::GetString(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
