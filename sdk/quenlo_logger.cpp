/*
 * Passes each log call to a list of ILogger objects through ForEach, which alone decides who is
 * still called. OnAwake fills the list from the owner's components and AddLogger extends it; both
 * use the same Entry form. Only Log also writes a console line, and it does so before forwarding,
 * even when the list is empty.
 */
#include "sdk/quenlo_logger.h"

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

VANTER_TYPE(quenlo::QuenloLogger, "Quenlo.QuenloLogger", engine::Behaviour);

namespace quenlo {

namespace {
QuenloLogger*& TheInstance() {
  return engine::ResettableState<QuenloLogger*>();
}

/// The pair list as a JSON array of its values, for the console line.
std::string PairsJson(const LogPairs& pairs) {
  engine::Data array = engine::Data::List();
  for (const LogValue& value : pairs) array.Push(LogValueData(value));
  return array.ToJson();
}
}  // namespace

QuenloLogger* QuenloLogger::Instance() {
  return TheInstance();
}

void QuenloLogger::OnAwake() {
  TheInstance() = this;
  engine::Engine().DontDestroyOnLoad(Owner());
  for (ILogger* logger : Owner().GetComponents<ILogger>()) AddLogger(*logger);
}

// Clears the slot only if it is still this object's, so destroying an older fan-out leaves a newer
// one in place.
void QuenloLogger::OnDestroy() {
  if (TheInstance() == this) TheInstance() = nullptr;
}

void QuenloLogger::AddLogger(ILogger& logger) {
  // A cast across to the engine's object type; it gives null for a logger that is not an engine
  // object, and the entry then holds an unset reference.
  auto* component = dynamic_cast<engine::Object*>(&logger);
  loggers.push_back({&logger, component ? engine::Ref<engine::Object>(component) : engine::Ref<engine::Object>()});
}

template <class Call>
void QuenloLogger::ForEach(Call call) {
  // A copy: a logger may add another while it is called.
  std::vector<Entry> current = loggers;
  // An unset reference means a logger that is no component and is called regardless. A set one
  // must still be alive, because `logger` would otherwise point at a destroyed object.
  for (const Entry& entry : current)
    if (!entry.component.WasSet() || entry.component) call(*entry.logger);
}

void QuenloLogger::Log(const std::string& eventName, const LogPairs& parameters) {
  engine::Log::Info("QuenloLogger: eventName={}, params={}", eventName, PairsJson(parameters));
  ForEach([&](ILogger& logger) { logger.Log(eventName, parameters); });
}

void QuenloLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const LogPairs& otherParameters) {
  ForEach([&](ILogger& logger) { logger.LogAdRevenue(source, revenue, currencyCode, otherParameters); });
}

void QuenloLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const LogPairs& otherParameters) {
  ForEach([&](ILogger& logger) { logger.LogIAP(productId, revenue, currencyCode, receipt, otherParameters); });
}

}  // namespace quenlo
