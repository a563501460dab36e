/*
 * Takes copies of the authored rings and follow offset at start and computes each zoom from them,
 * so zooms replace one another instead of piling up. A zoom changes the rings at once, but the
 * follow point moves only at the next late tick. Look input and forced poses go straight to the
 * free look.
 */
#include "game/climbing/characters/camera_third_person.h"

#include "engine/camera/camera_field_codecs.h"
#include "engine/scene/transform.h"

namespace game {

VANTER_TYPE(game::CameraThirdPerson, "Game.CameraThirdPerson", engine::Behaviour);

void CameraThirdPerson::Describe(engine::Fields<CameraThirdPerson>& fields) {
  fields.Add("_freeLook", &CameraThirdPerson::_freeLook)
      .Add("_followTransform", &CameraThirdPerson::_followTransform)
      .Add("_followTarget", &CameraThirdPerson::_followTarget)
      .Add("_followOffset", &CameraThirdPerson::_followOffset)
      .Add("_orbitOrigin", &CameraThirdPerson::_orbitOrigin)
      .Add("_followOffsetOrigin", &CameraThirdPerson::_followOffsetOrigin);
}

void CameraThirdPerson::OnStart() {
  _followOffsetOrigin = _followOffset;
  if (_freeLook) _orbitOrigin.assign(_freeLook->Orbits.begin(), _freeLook->Orbits.end());
  _started = true;
}

void CameraThirdPerson::LateTick() {
  if (!_followTransform || !_followTarget) return;
  _followTransform->SetRotation(_followTarget->Rotation());
  _followTransform->SetPosition(_followTarget->TransformPoint(_followOffset));
}

void CameraThirdPerson::Zoom(float zoom) {
  if (!_started) return;
  if (_freeLook) {
    // The loop stops at the shorter list, so rings added after the start keep their size. A ring
    // authored with height 4 and radius 6 gets 2 and 3 at zoom 0.5, whatever the zoom was before.
    for (size_t i = 0; i < _freeLook->Orbits.size() && i < _orbitOrigin.size(); ++i) {
      _freeLook->Orbits[i].height = _orbitOrigin[i].height * zoom;
      _freeLook->Orbits[i].radius = _orbitOrigin[i].radius * zoom;
    }
  }
  _followOffset = _followOffsetOrigin * zoom;
}

engine::Task<> CameraThirdPerson::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  engine::Ref<CameraThirdPerson> self(this);
  co_await engine::NextFrame{engine::CancellationToken::ForObject(*this)};
  // Either object may have gone during the wait, so both are checked again.
  if (!self || !self->_freeLook) co_return;
  self->_freeLook->ForceCameraPosition(position, rotation);
}

void CameraThirdPerson::UpdateInput(const glm::vec3& input) {
  if (!_freeLook) return;
  _freeLook->XAxis.InputAxisValue = input.x;
  _freeLook->YAxis.InputAxisValue = input.y;
}

}  // namespace game
