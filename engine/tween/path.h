#pragma once
// A path for position tweens, sampled once into a polyline and travelled at constant speed.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class PathType : uint8_t {
  Linear,       ///< Straight lines through the points.
  CatmullRom,   ///< A smooth curve through every point.
  CubicBezier,  ///< Per segment: the end point, then the control point near the start, then the one near the end.
};

class TweenPath {
 public:
  static constexpr int kDefaultResolution = 10;  ///< Samples per curved segment.

  /// `points[0]` is the start. Linear and Catmull-Rom: every further point is passed through. Cubic Bezier: the
  /// rest come in groups of three (end, control 1, control 2); a short last group is dropped.
  void Build(PathType type, const std::vector<glm::vec3>& points, int resolution = kDefaultResolution);
  /// The point at fraction `t` of the path's length; t outside [0, 1] extends the first or last segment.
  glm::vec3 At(float t) const;
  float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
  const std::vector<glm::vec3>& Samples() const { return samples; }

 private:
  std::vector<glm::vec3> samples;
  std::vector<float> lengths;  // cumulative, lengths[0] = 0
};

}  // namespace engine
