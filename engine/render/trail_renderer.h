#pragma once
// A ribbon that follows its object: a point is laid down whenever the object has moved `minVertexDistance`,
// and each point fades from the start to the end colour and width over `time` seconds. Drawn unlit, facing the
// camera, blended, in one draw call. Runs on game time unless `unscaledTime`.

#include <glm/glm.hpp>

#include <deque>

#include "engine/scene/behaviour.h"

namespace engine {

class TrailRenderer : public Behaviour {
 public:
  static void Describe(Fields<TrailRenderer>& fields);

  struct Point {
    glm::vec3 position{0};
    float age = 0;
  };

  float time = 0.5f;  ///< Seconds a point lives.
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;  ///< Off: no new points; the old ones still fade.
  bool unscaledTime = false;

  void Clear() { points.clear(); }
  /// Oldest first; the object's current position is the newest point while emitting.
  const std::deque<Point>& Points() const { return points; }
  /// Ages the points by `seconds` and follows the object (the late-update hook calls it).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::deque<Point> points;
};

}  // namespace engine
