#pragma once
// Drives a free-look camera through a follow point: each late frame the follow point takes the followed
// target's rotation and the place the target's axes map the follow offset to, and the free look follows it. A
// zoom scales the rings and the follow offset from their authored values (1 restores them); it does nothing
// before the component has started, since the authored values are taken then.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/camera/free_look_camera.h"
#include "engine/tasks/task.h"
#include "framework/core/mono_cached.h"

namespace game {

class CameraThirdPerson : public ostrel::MonoBase {
 public:
  static void Describe(engine::Fields<CameraThirdPerson>& fields);

  /// Every ring and the follow offset := authored × `zoom`.
  void Zoom(float zoom);
  /// Forces the free look there one frame later; ends early with the component or the camera.
  engine::Task<> SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  /// Horizontal axis input := input.x, vertical := input.y.
  void UpdateInput(const glm::vec3& input);

 protected:
  void OnStart() override;
  void LateTick() override;

 private:
  engine::Ref<engine::FreeLookCamera> _freeLook;
  engine::Ref<engine::Transform> _followTransform;
  engine::Ref<engine::Transform> _followTarget;
  glm::vec3 _followOffset{0};  ///< In the target's own axes.
  std::vector<engine::CameraOrbit> _orbitOrigin;
  glm::vec3 _followOffsetOrigin{0};
  bool _started = false;
};

}  // namespace game
