#pragma once
// Analytics and attribution: what the game reports about itself. The local implementations append one JSON
// line per record to bounded files in the data folder ("analytics.jsonl", "attribution.jsonl"); nothing
// leaves the machine.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/json_lines_file.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  /// One event with its parameters in order.
  virtual void Log(const std::string& name, const AnalyticsParams& params) = 0;
};

/// The revenue of one paid advertisement impression.
struct AdRevenue {
  std::string source;  ///< The mediation platform's name.
  double revenue = 0;
  std::string currency = "USD";
  std::string network;
  std::string unit;
  std::string placement;
  std::vector<std::pair<std::string, std::string>> callbackParams;
};

/// One event for the attribution service, named by the service's event token.
struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParams;
  double revenue = 0;  ///< With `currency` set, the event carries this revenue.
  std::string currency;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  /// Starts the service with the application's token; false when the token is refused.
  virtual bool Start(const std::string& appToken) = 0;
  virtual void TrackAdRevenue(const AdRevenue& record) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  /// Asks for the device's advertising id; `done` runs on the main thread with it, or with the empty text
  /// when the device has none (the local service answers at once, with the empty text).
  virtual void RequestDeviceId(std::function<void(const std::string&)> done) { done({}); }
};

class LocalAnalytics : public IAnalytics {
 public:
  explicit LocalAnalytics(const std::string& dataDir, size_t maxBytes = JsonLinesFile::kDefaultMaxBytes);
  void Log(const std::string& name, const AnalyticsParams& params) override;

 private:
  JsonLinesFile file;
};

class LocalAttribution : public IAttribution {
 public:
  explicit LocalAttribution(const std::string& dataDir, size_t maxBytes = JsonLinesFile::kDefaultMaxBytes);
  bool Start(const std::string& appToken) override;
  void TrackAdRevenue(const AdRevenue& record) override;
  void TrackEvent(const AttributionEvent& event) override;

 private:
  JsonLinesFile file;
  bool started = false;
};

}  // namespace engine
