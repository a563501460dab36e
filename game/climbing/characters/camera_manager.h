#pragma once
// The kinematic stack's camera: drives the scene's virtual-camera rig. It places the free-look camera behind a
// character, feeds it the look input, answers the death, revive and look-at-player events, cuts to another
// virtual camera for a while and blends back, and keeps the brain's authored default blend.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/tasks/task.h"
#include "framework/core/mono_singleton.h"

namespace engine {
class Camera;
class CameraCollider;
class FreeLookCamera;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraTutorial;
struct Event_Camera_LookPlayer;
struct Event_Camera_ForceOffset;
struct Event_Character_Death;
struct Event_Character_Revive;

class CameraManager : public ostrel::MonoSingleton<CameraManager> {
 public:
  static void Describe(engine::Fields<CameraManager>& fields);

  /// The real camera's transform.
  engine::Transform* cameraTransform();
  game::CameraTutorial* CameraTutorial() const;
  /// The collider extension, looked up among the manager's object and its active children when missing.
  engine::CameraCollider* Collider();

  void ResetCamera(engine::Transform& player);
  void ResetCamera();
  void CameraWin(engine::Transform& player);
  void UpdateInput(const glm::vec3& input);
  /// Forces the free-look camera there one frame later. Callers need not await it: it ends quietly, touching
  /// nothing, when the manager or its free look goes first.
  engine::Task<> SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  void EnableCamera();
  void DisableCamera();
  static void Active();
  static void Deactive();
  void SwapBlendType(float duration, engine::CameraBlendStyle style);
  void FallBackBlend();
  /// On the scene's manager (nothing when there is none): cuts to `vCam`, holds `duration` seconds of game time,
  /// blends back to the free look over `blendDuration` with `style`, then restores the blend it found. It ends
  /// quietly when the manager goes, and after each wait touches only what still exists.
  static engine::Task<> JumpScareCamera(engine::VirtualCamera* vCam, float duration, float blendDuration,
                                        engine::CameraBlendStyle style);
  /// On the scene's manager: resets behind the game-wide player's character, blends from `current` to the free
  /// look over `blendDuration` with `style`, then restores the blend it found. Ends with the manager like the cut.
  static engine::Task<> FallbackFreeLook(engine::VirtualCamera* current, float blendDuration,
                                         engine::CameraBlendStyle style);

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;
  void OnStart() override;

 private:
  /// The scene's manager when there is one; unlike Instance(), never creates one.
  static CameraManager* Existing();
  /// Turns the camera behind `character` once this frame has ended, then one frame later.
  engine::Task<> LookPlayer(engine::Ref<engine::Transform> character);
  void OnLookPlayer(const Event_Camera_LookPlayer* e);
  void OnForceOffset(const Event_Camera_ForceOffset* e);
  void OnCharacterDeath(const Event_Character_Death* e);
  void OnCharacterRevive(const Event_Character_Revive* e);
  /// The blend the brain was authored with.
  engine::CameraBlendDefinition AuthoredBlend() const { return {_defaultBlendStyle, _defaultBlendTime}; }

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::CameraBrain> _brain;
  engine::Ref<engine::FreeLookCamera> _freeLook;
  engine::Ref<game::CameraTutorial> _cameraTutorial;
  glm::vec3 _offset{0, 7, -10};
  engine::Ref<engine::Transform> _cameraTransform;
  float _defaultBlendTime = 0;
  engine::CameraBlendStyle _defaultBlendStyle = engine::CameraBlendStyle::EaseInOut;
  engine::Ref<engine::CameraCollider> _collider;
};

}  // namespace game
