/*
 * Turns analytics events, advertisement revenue and attribution events into single JSON lines and
 * appends them to one size-limited file per service. Attribution records are dropped until Start
 * has accepted a token.
 */
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

namespace engine {

LocalAnalytics::LocalAnalytics(const std::string& dataDir, size_t maxBytes)
    : file(dataDir + "/analytics.jsonl", maxBytes) {}

void LocalAnalytics::Log(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
  // Keys keep the order in which they first appear; a repeated key overwrites the earlier value.
  for (const auto& [key, value] : params) std::visit([&](const auto& v) { params_json[key] = v; }, value);
  nlohmann::ordered_json line = {{"event", name}, {"params", params_json}};
  // Replace, not throw, on text that is not UTF-8: a record is never worth a crash.
  file.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

LocalAttribution::LocalAttribution(const std::string& dataDir, size_t maxBytes)
    : file(dataDir + "/attribution.jsonl", maxBytes) {}

bool LocalAttribution::Start(const std::string& appToken) {
  // An empty token is refused, and it also stops a service that was already started.
  started = !appToken.empty();
  return started;
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
  if (!started) return;
  nlohmann::ordered_json line = {{"kind", "ad_revenue"},    {"source", r.source},   {"revenue", r.revenue},
                                 {"currency", r.currency},  {"network", r.network}, {"unit", r.unit},
                                 {"placement", r.placement}};
  // Stored as a list of [key, value] pairs, not as an object, so repeated keys are all kept.
  if (!r.callbackParams.empty()) line["params"] = r.callbackParams;
  file.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAttribution::TrackEvent(const AttributionEvent& e) {
  if (!started) return;
  nlohmann::ordered_json line = {{"kind", "event"}, {"token", e.token}, {"params", e.callbackParams}};
  // The currency decides, not the amount: a revenue of 0 with a currency is written, and an amount
  // without one is left out.
  if (!e.currency.empty()) {
    line["revenue"] = e.revenue;
    line["currency"] = e.currency;
  }
  file.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
