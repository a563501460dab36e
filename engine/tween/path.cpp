/*
 * Turns control points into sampled positions and a matching list of running distances, then looks
 * positions up by distance. Build refills both lists, using the two curve formulas for the curved
 * types. At searches the distances and blends two neighbouring samples, so equal steps of t cover
 * equal distance along the polyline. Before Build, or after Build with no points, At gives the
 * zero vector.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents there.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 Bezier(const glm::vec3& a, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& b, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b;
}

}  // namespace

void TweenPath::Build(PathType type, const std::vector<glm::vec3>& points, int resolution) {
  samples.clear();
  lengths.clear();
  if (points.empty()) return;
  const int steps = std::max(1, resolution);
  samples.push_back(points[0]);
  switch (type) {
    case PathType::Linear:
      samples.insert(samples.end(), points.begin() + 1, points.end());
      break;
    case PathType::CatmullRom: {
      const size_t n = points.size();
      for (size_t i = 0; i + 1 < n; ++i) {
        // The ends repeat their own point as the outer control, so the path starts and ends on its points.
        const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
        const glm::vec3& p3 = points[std::min(i + 2, n - 1)];
        for (int s = 1; s <= steps; ++s)
          samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / steps));
      }
      break;
    }
    case PathType::CubicBezier:
      for (size_t i = 1; i + 2 < points.size(); i += 3) {
        const glm::vec3 from = samples.back();  // a copy: the samples grow below
        for (int s = 1; s <= steps; ++s)
          samples.push_back(Bezier(from, points[i + 1], points[i + 2], points[i], static_cast<float>(s) / steps));
      }
      break;
  }
  lengths.reserve(samples.size());
  lengths.push_back(0);
  for (size_t i = 1; i < samples.size(); ++i)
    lengths.push_back(lengths.back() + glm::distance(samples[i - 1], samples[i]));
}

glm::vec3 TweenPath::At(float t) const {
  if (samples.empty()) return glm::vec3(0);
  if (samples.size() == 1 || Length() <= 0) return samples.back();
  const float distance = t * Length();
  // The segment holding `distance`; outside the path, the first or last segment is extended.
  auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
  // With lengths 0, 2, 5 and t = 0.5, distance is 2.5, so i is 2 and f is 0.5 / 3. The clamp keeps
  // both i - 1 and i valid for t below 0 or from 1 up.
  size_t i =
      static_cast<size_t>(std::clamp<ptrdiff_t>(it - lengths.begin(), 1, static_cast<ptrdiff_t>(lengths.size()) - 1));
  float span = lengths[i] - lengths[i - 1];
  // A repeated point can give a segment of zero length; 1 avoids the division and lands on its
  // end.
  float f = span > 0 ? (distance - lengths[i - 1]) / span : 1.0f;
  return glm::mix(samples[i - 1], samples[i], f);
}

}  // namespace engine
