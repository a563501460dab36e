/*
 * Turns the SDK's alternating name and value list into typed analytics parameters and hands them
 * to AnalyticsManager, which drops the event until its Init has run.
 */
#include "sdk/analytics_logger.h"

#include "sdk/analytics_manager.h"

VANTER_TYPE(quenlo::AnalyticsLogger, "Quenlo.AnalyticsLogger", engine::Behaviour);

namespace quenlo {

void AnalyticsLogger::Log(const std::string& eventName, const LogPairs& parameters) {
  engine::AnalyticsParams params;
  if (!parameters.empty() && parameters.size() % 2 == 0) {
    for (size_t i = 0; i < parameters.size(); i += 2) {
      // Names sit at even positions and values after them: the list "level", 3 gives one
      // parameter, "level" with the 64-bit integer 3. The even size checked above keeps i + 1 in
      // range.
      const LogValue& value = parameters[i + 1];
      engine::AnalyticsValue converted;
      if (auto* v = std::get_if<int32_t>(&value))
        converted = int64_t{*v};
      else if (auto* v = std::get_if<int64_t>(&value))
        converted = *v;
      else if (auto* v = std::get_if<float>(&value))
        converted = double{*v};
      else if (auto* v = std::get_if<double>(&value))
        converted = *v;
      else
        converted = LogValueText(value);
      params.emplace_back(LogValueText(parameters[i]), std::move(converted));
    }
  }
  AnalyticsManager::Log(eventName, params);
}

}  // namespace quenlo
