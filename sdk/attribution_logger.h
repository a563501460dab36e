#pragma once
// A logger that forwards to attribution only the events its table maps to an attribution event token;
// other events are dropped. Advertisement revenue always goes out; a purchase only when "in_app_purchase" is
// mapped. Pairs of an even list of at least two values become the event's callback parameters (as texts).

#include <map>
#include <string>

#include "engine/scene/behaviour.h"
#include "sdk/i_logger.h"

namespace quenlo {

/// Event name to the attribution service's event token; authored in the scene.
using StringStringDictionary = std::map<std::string, std::string>;

class AttributionLogger : public engine::Behaviour, public ILogger {
 public:
  static constexpr const char* IN_APP_PURCHASE = "in_app_purchase";
  static void Describe(engine::Fields<AttributionLogger>& fields);
  /// The logger created last, while it exists.
  static AttributionLogger* Instance();

  void Log(const std::string& eventName, const LogPairs& parameters) override;
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                    const LogPairs& otherParameters) override;
  void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode, const std::string& receipt,
              const LogPairs& otherParameters) override;

  StringStringDictionary eventToTokens;

 protected:
  void OnAwake() override;
  void OnDestroy() override;
};

}  // namespace quenlo
