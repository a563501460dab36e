/*
 * Hands its configured depth-texture mode to the camera beside it.
 */
#include "game/climbing/characters/camera_depth_texture_mode.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::CameraDepthTextureMode, "Game.CameraDepthTextureMode", engine::Behaviour);

void CameraDepthTextureMode::Describe(engine::Fields<CameraDepthTextureMode>& fields) {
  fields.Add("depthTextureMode", &CameraDepthTextureMode::depthTextureMode);
}

void CameraDepthTextureMode::OnAwake() {
  engine::Camera* camera = Owner().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("{}: CameraDepthTextureMode needs a camera on the same object", Owner().Path());
    return;
  }
  // Copied once at awake, so changing the field later does not reach the camera; set the mode on
  // the camera itself from then on.
  camera->depthTextureMode = depthTextureMode;
}

}  // namespace game
