#pragma once
// Flies a camera to a point and back on one tween sequence in game time: hides an object, moves and turns the
// camera there (the shortest way round), holds, comes back to where it started, and shows the object again.
// PlayEnd flies there and stays, the object still hidden. A new flight replaces the running one and starts
// from the camera's pose of that moment. The sequence dies with the component.

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraTutorial : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<CameraTutorial>& fields);

  engine::Sequence Play(engine::Transform& target);
  /// `eulerAngles` in degrees, world axes.
  engine::Sequence Play(const glm::vec3& position, const glm::vec3& eulerAngles);
  engine::Sequence PlayEnd();
  engine::Sequence PlayEnd(const glm::vec3& position, const glm::vec3& eulerAngles);

 protected:
  void OnDestroy() override;

 private:
  /// Kills the running flight and starts one to the point: the shared first steps of both flights.
  engine::Sequence FlyTo(const glm::vec3& position, const glm::vec3& eulerAngles, glm::vec3& startPosition,
                         glm::vec3& startAngles);

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::SceneObject> _objDeactiveWhenPlay;
  engine::Ref<engine::Transform> _endCamPosition;
  float _inDuration = 2;  ///< Seconds.
  engine::Ease _inEase = engine::Ease::OutSine;
  float _stopDuration = 1;
  float _outDuration = 1;
  engine::Ease _outEase = engine::Ease::OutSine;
  engine::Sequence _sequence;
};

}  // namespace game
