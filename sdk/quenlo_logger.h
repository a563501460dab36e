#pragma once
// The fan-out of the SDK's logs: it forwards every event, advertisement revenue and purchase to each logger
// on its own object (found when it is created, in component order) and to each one added later, in order.
// It stays across scene loads. An error raised by one logger stops the forwarding to those after it and
// reaches the caller.

#include <vector>

#include "engine/object/object.h"
#include "engine/scene/behaviour.h"
#include "sdk/i_logger.h"

namespace quenlo {

class QuenloLogger : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<QuenloLogger>&) {}
  /// The fan-out created last, while it exists.
  static QuenloLogger* Instance();

  void Log(const std::string& eventName, const LogPairs& parameters);
  void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                    const LogPairs& otherParameters);
  void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode, const std::string& receipt,
              const LogPairs& otherParameters);
  /// Appends a logger (twice added, twice called). A logger that is a component is skipped once destroyed;
  /// any other must outlive this fan-out.
  void AddLogger(ILogger& logger);

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    ILogger* logger;
    engine::Ref<engine::Object> component;  ///< The logger's component, when it is one.
  };
  template <class Call>
  void ForEach(Call call);

  std::vector<Entry> loggers;
};

}  // namespace quenlo
