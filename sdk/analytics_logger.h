#pragma once
// A logger that forwards events to analytics: each pair of an even, non-empty list becomes one parameter
// (integers as integers, floats and doubles as doubles, anything else as its text); any other list sends
// the event bare. Advertisement revenue and purchases are not analytics events here.

#include "engine/scene/behaviour.h"
#include "sdk/i_logger.h"

namespace quenlo {

class AnalyticsLogger : public engine::Behaviour, public ILogger {
 public:
  static void Describe(engine::Fields<AnalyticsLogger>&) {}

  void Log(const std::string& eventName, const LogPairs& parameters) override;
  void LogAdRevenue(const std::string&, double, const std::string&, const LogPairs&) override {}
  void LogIAP(const std::string&, double, const std::string&, const std::string&, const LogPairs&) override {}
};

}  // namespace quenlo
