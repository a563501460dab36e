#include "framework/core/utils_app.h"

#include "engine/math/random.h"

namespace ostrel {

int UtilsApp::RandomWithProbably(const std::vector<float>& probablys) {
  float sum = 0;
  for (float w : probablys) sum += w;
  return IndexAt(probablys, engine::Random::Shared().Range(0.0f, sum - 0.1f));
}

int UtilsApp::IndexAt(const std::vector<float>& probablys, float r) {
  float t = 0;
  for (size_t i = 0; i < probablys.size(); ++i) {
    if (t <= r && r < t + probablys[i]) return static_cast<int>(i);
    t += probablys[i];
  }
  return 0;
}

}  // namespace ostrel
