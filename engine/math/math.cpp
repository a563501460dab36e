#include "engine/math/math.h"

namespace engine {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len <= 1e-5f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 u = up;
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
    u = std::abs(f.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::vec3 r = glm::normalize(glm::cross(u, f));  // left-handed: right = up x forward
  glm::vec3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
