/*
 * Sends SDK logs to the attribution service, translating event names into tokens through a table
 * authored in the scene. Log and LogIAP look up their token first and do nothing without one,
 * while LogAdRevenue needs none. All three turn their pair lists into texts through
 * CallbackParams.
 */
#include "sdk/attribution_logger.h"

#include "engine/core/static_state.h"
#include "sdk/analytics_manager.h"

VANTER_TYPE(quenlo::AttributionLogger, "Quenlo.AttributionLogger", engine::Behaviour);

namespace quenlo {

namespace {
AttributionLogger*& TheInstance() {
  return engine::ResettableState<AttributionLogger*>();
}

/// Callback parameters from a pair list of even length, at least one pair.
std::vector<std::pair<std::string, std::string>> CallbackParams(const LogPairs& pairs) {
  std::vector<std::pair<std::string, std::string>> out;
  // Two values give one parameter; an empty list or one of three values gives none, and the caller
  // still sends its event without them.
  if (pairs.size() < 2 || pairs.size() % 2 != 0) return out;
  for (size_t i = 0; i < pairs.size(); i += 2) out.emplace_back(LogValueText(pairs[i]), LogValueText(pairs[i + 1]));
  return out;
}
}  // namespace

void AttributionLogger::Describe(engine::Fields<AttributionLogger>& f) {
  f.Add("eventToTokens", &AttributionLogger::eventToTokens);
}

AttributionLogger* AttributionLogger::Instance() {
  return TheInstance();
}

void AttributionLogger::OnAwake() {
  TheInstance() = this;
}

void AttributionLogger::OnDestroy() {
  // A newer logger may already have taken the slot in its OnAwake, so an older one must not clear
  // it when destroyed.
  if (TheInstance() == this) TheInstance() = nullptr;
}

void AttributionLogger::Log(const std::string& eventName, const LogPairs& parameters) {
  auto token = eventToTokens.find(eventName);
  if (token == eventToTokens.end()) return;
  // Zero revenue and an empty currency, since a plain event carries no money; LogIAP fills the
  // same two fields.
  SdkServices::Get().attribution->TrackEvent({token->second, CallbackParams(parameters), 0, {}});
}

void AttributionLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                     const LogPairs& otherParameters) {
  engine::AdRevenue record;
  record.source = source;
  record.revenue = revenue;
  record.currency = currencyCode;
  record.callbackParams = CallbackParams(otherParameters);
  SdkServices::Get().attribution->TrackAdRevenue(record);
}

void AttributionLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                               const std::string& /*receipt*/, const LogPairs& otherParameters) {
  auto token = eventToTokens.find(IN_APP_PURCHASE);
  if (token == eventToTokens.end()) return;
  engine::AttributionEvent event{token->second, {{"product_id", productId}}, revenue, currencyCode};
  // Caller pairs are appended after product_id, so a pair with that same name becomes a second
  // entry and does not replace the first.
  for (auto& pair : CallbackParams(otherParameters)) event.callbackParams.push_back(std::move(pair));
  SdkServices::Get().attribution->TrackEvent(event);
}

}  // namespace quenlo
