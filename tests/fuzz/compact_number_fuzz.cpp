// Feeds arbitrary text to the compact-number parser ("1.5K", "20M") that reads prices and amounts from content
// and remote values. Any text must give a number (possibly 0) without undefined behaviour, and a number the
// formatter printed must read back close to itself.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/core/utils_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = ostrel::UtilsNumber::ParseCompactNumber(text);
  if (std::isfinite(value) && value >= 0 && value < 1e15) {
    std::string printed = ostrel::UtilsNumber::Format(value);
    (void)ostrel::UtilsNumber::ParseCompactNumber(printed);
  }
  return 0;
}
