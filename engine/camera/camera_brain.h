#pragma once
// On the real camera: each late frame it updates every live virtual camera, picks the one to show (highest
// priority, latest activated among equals) and places the camera at its pose, blending from the previous pose
// over the default blend when the shown camera changes. A blend interrupted by another change starts from the
// pose on screen. Its type runs after every other late hook (execution order 1000), once targets have moved.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/scene/behaviour.h"

namespace engine {

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, HardIn = 4, HardOut = 5, Linear = 6 };

template <>
struct EnumNames<CameraBlendStyle> {
  static constexpr std::pair<CameraBlendStyle, const char*> values[] = {
      {CameraBlendStyle::Cut, "Cut"},       {CameraBlendStyle::EaseInOut, "EaseInOut"},
      {CameraBlendStyle::EaseIn, "EaseIn"}, {CameraBlendStyle::EaseOut, "EaseOut"},
      {CameraBlendStyle::HardIn, "HardIn"}, {CameraBlendStyle::HardOut, "HardOut"},
      {CameraBlendStyle::Linear, "Linear"}};
};

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  ///< Seconds of game time; Cut ignores it.
  /// The blend's weight (0..1) of the new camera at fraction `t` of the time.
  float Weight(float t) const;
};

class CameraBrain : public Behaviour {
 public:
  static void Describe(Fields<CameraBrain>& fields);

  CameraBlendDefinition DefaultBlend;

  VirtualCamera* ActiveVirtualCamera() const { return active.Get(); }
  bool IsBlending() const { return blendTime > 0 && blendElapsed < blendTime; }

 protected:
  void OnLateUpdate() override;

 private:
  Ref<VirtualCamera> active;
  CameraState from;   // pose the running blend started at
  CameraState shown;  // pose on screen
  CameraBlendStyle blendStyle = CameraBlendStyle::Cut;
  float blendTime = 0;
  float blendElapsed = 0;
  bool hasShown = false;
};

}  // namespace engine
