// Feeds arbitrary remote values to the configuration reader: the input is split at zero bytes into the values of
// the known keys, in order, as the remote source would hand them over; then the record decodes its JSON parts and
// answers every getter. No input may crash or leave a getter undefined.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "sdk/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kKeys[] = {"upAppVersion",   "adsConfigStr",        "logEnable",    "blockAdsStr",
                                      "adsBreakEnable", "gameRemoteConfigStr", "ratingEnabled"};
  std::map<std::string, std::string> values;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (const char* key : kKeys) {
    if (start > text.size()) break;
    size_t end = text.find('\0', start);
    values[key] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::optional<quenlo::RemoteConfig> record = quenlo::RemoteConfig::FromValues(values);
  if (!record) return 0;
  record->DecodeData();
  (void)record->GetTimeStartToShowInterstitial();
  for (float elapsed : {0.f, 30.f, 600.f, 1e9f}) (void)record->GetTimeBetweenShowInterstitial(elapsed);
  return 0;
}
