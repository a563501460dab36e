#pragma once
// The egg on the hatch stage: it drops in front of the camera, shakes a few times with a burst, a buzz and
// a rattle each, cracks open on the last shake, then shrinks away into the depth where the pet's flight
// begins. Game time; with the defaults the hatch lasts 4.65 s.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class Egg : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Egg>& fields);

  /// Puts the egg at the centre of `cam`'s view, `screenZ` units deep, facing the camera; nothing without one.
  void PlaceAtScreenCenter(engine::Camera* cam, float screenZ);
  /// Plays the hatch, then calls `OnComplete` and deactivates the egg. A destroyed egg never calls it.
  void Hatch(float offetJump, std::function<void()> OnComplete);
  /// Seconds of the whole hatch with the authored values.
  float HatchDuration() const;

 protected:
  void OnDestroy() override;

 private:
  void SpawnBurst();

  engine::Ref<engine::SceneObject> _goDefault;
  engine::Ref<engine::SceneObject> _goBroken;
  std::string _vfxPrefab;  ///< Burst template spawned at every shake; it removes itself.
  float _shakeAngle = 45;  ///< Degrees.
  int _shakeCount = 5;
  float _shakeDuration = 0.2f;  ///< Seconds of one tilt, and of one return.
  float _shakeDelay = 0.3f;     ///< Seconds after each shake.
  engine::Sequence _sequenceHatch;
  glm::vec3 _startScale{1};
};

}  // namespace game
