#pragma once
// The publisher SDK's static facade: start-up from the splash, and the play, event and advertisement logs.

#include <cstdint>

namespace quenlo {

class QuenloSdk {
 public:
  /// Records the first-open time and the play count, then starts the SDK's services in order.
  static void InitOnStartup();

  static int64_t timeFirstOpen();
  static bool isInitialized();
  static int32_t countPlay();
};

}  // namespace quenlo
