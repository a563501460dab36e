/*
 * Lets unlike services take the same three kinds of log call, each implementation choosing what it
 * forwards and what it ignores.
 */
#pragma once
// A destination of the SDK's event, advertisement-revenue and purchase logs.

#include <string>

#include "sdk/quenlo_log.h"

namespace quenlo {

class ILogger {
 public:
  // Virtual so that deleting a logger through an ILogger pointer runs the derived destructor.
  virtual ~ILogger() = default;
  virtual void Log(const std::string& eventName, const LogPairs& parameters) = 0;
  virtual void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                            const LogPairs& otherParameters) = 0;
  virtual void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                      const std::string& receipt, const LogPairs& otherParameters) = 0;
};

}  // namespace quenlo
