#pragma once
// Remote configuration as key-value texts. The local source reads a flat JSON object from
// "<data folder>/remote_config.json" once per Fetch: strings stay as they are, other values become their JSON
// text. A missing or unreadable file gives no values (and a warning when it exists but does not parse).

#include <map>
#include <optional>
#include <string>

namespace engine {

class IRemoteConfigSource {
 public:
  virtual ~IRemoteConfigSource() = default;
  /// Reads the current values; false when none could be read.
  virtual bool Fetch() = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
};

class LocalRemoteConfigSource : public IRemoteConfigSource {
 public:
  explicit LocalRemoteConfigSource(std::string dataDir);
  bool Fetch() override;
  std::optional<std::string> GetString(const std::string& key) const override;

 private:
  std::string path;
  std::map<std::string, std::string> values;
};

}  // namespace engine
