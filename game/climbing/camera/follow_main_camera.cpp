/*
 * Copies the position and rotation of one camera, picked at awake, onto its own object.
 */
#include "game/climbing/camera/follow_main_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::FollowMainCamera, "Game.FollowMainCamera", engine::Behaviour);

void FollowMainCamera::Describe(engine::Fields<FollowMainCamera>& fields) {
  fields.Add("mainCamera", &FollowMainCamera::mainCamera).ExecutionOrder(60);  // after the orbit camera
}

void FollowMainCamera::OnAwake() {
  // A camera assigned in the fields wins over the scene's main one. The choice is made once, so a
  // later change of main camera is not followed.
  if (!mainCamera) mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  if (engine::Camera* camera = mainCamera.Get()) mainCamTf = engine::Ref<engine::Transform>(&camera->GetTransform());
}

void FollowMainCamera::OnLateUpdate() {
  engine::Transform* source = mainCamTf.Get();
  // With no source the object simply keeps its last pose.
  if (!source) return;
  GetTransform().SetPosition(source->Position());
  GetTransform().SetRotation(source->Rotation());
}

}  // namespace game
