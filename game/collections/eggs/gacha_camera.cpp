#include "game/collections/eggs/gacha_camera.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace game {

VANTER_TYPE(game::Gacha_Camera, "Game.Gacha_Camera", engine::Behaviour);

void Gacha_Camera::Describe(engine::Fields<Gacha_Camera>& f) {
  f.Add("_root", &Gacha_Camera::_root).Add("_camera", &Gacha_Camera::_camera);
}

void Gacha_Camera::OnStart() {
  engine::Camera* main = engine::Camera::Main();
  if (engine::Camera* own = _camera.Get(); own && main && main != own) own->fieldOfView = main->fieldOfView;
}

void Gacha_Camera::Switch(bool on) {
  // Only an existing instance: a scene without a stage must not grow an empty one here.
  if (!hasInstance()) return;
  Gacha_Camera* self = Instance();
  if (!self) return;
  if (engine::SceneObject* root = self->_root.Get()) {
    if (on)
      if (engine::Camera* main = engine::Camera::Main(); main && self->_camera && main != self->_camera.Get())
        self->_camera->fieldOfView = main->fieldOfView;  // the orbit camera may zoom while climbing
    root->SetActive(on);
  }
}

void Gacha_Camera::Enabled() {
  Switch(true);
}

void Gacha_Camera::Disable() {
  Switch(false);
}

bool Gacha_Camera::IsOn() {
  if (!hasInstance()) return false;
  Gacha_Camera* self = Instance();
  return self && self->_root && self->_root->ActiveSelf();
}

}  // namespace game
