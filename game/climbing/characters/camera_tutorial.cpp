/*
 * Builds each camera flight as one tween sequence: hide the object, then move and turn together.
 * FlyTo makes that shared part and reports the pose it started from; Play adds the hold, the way
 * back to that pose and the showing of the object, while PlayEnd adds nothing. The running flight
 * is kept in one member, so starting another or destroying the component can kill it.
 */
#include "game/climbing/characters/camera_tutorial.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tweens.h"

namespace game {

VANTER_TYPE(game::CameraTutorial, "Game.CameraTutorial", engine::Behaviour);

void CameraTutorial::Describe(engine::Fields<CameraTutorial>& fields) {
  fields.Add("_camera", &CameraTutorial::_camera)
      .Add("_objDeactiveWhenPlay", &CameraTutorial::_objDeactiveWhenPlay)
      .Add("_endCamPosition", &CameraTutorial::_endCamPosition)
      .Add("_inDuration", &CameraTutorial::_inDuration)
      .Add("_inEase", &CameraTutorial::_inEase)
      .Add("_stopDuration", &CameraTutorial::_stopDuration)
      .Add("_outDuration", &CameraTutorial::_outDuration)
      .Add("_outEase", &CameraTutorial::_outEase);
}

engine::Sequence CameraTutorial::FlyTo(const glm::vec3& position, const glm::vec3& eulerAngles,
                                       glm::vec3& startPosition, glm::vec3& startAngles) {
  // Two live sequences would both write the camera's transform, so the old one goes first.
  if (_sequence) _sequence.Kill();
  _sequence = engine::tween::NewSequence();
  _sequence.SetTarget(*this);
  engine::Transform& camera = _camera->GetTransform();
  // Read before any tween runs, since Play needs the untouched pose for its return leg.
  startPosition = camera.Position();
  startAngles = camera.EulerAngles();
  // The callback holds its own reference and tests it when it runs, since the object may be gone
  // by then.
  engine::Ref<engine::SceneObject> hidden = _objDeactiveWhenPlay;
  _sequence.AppendCallback([hidden] {
    if (hidden) hidden->SetActive(false);
  });
  _sequence.Append(engine::tween::Move(camera, position, _inDuration).SetEase(_inEase));
  // Joined, not appended, so the turn runs alongside the move.
  _sequence.Join(engine::tween::Rotate(camera, eulerAngles, _inDuration).SetEase(_inEase));
  return _sequence;
}

engine::Sequence CameraTutorial::Play(engine::Transform& target) {
  return Play(target.Position(), target.EulerAngles());
}

engine::Sequence CameraTutorial::Play(const glm::vec3& position, const glm::vec3& eulerAngles) {
  glm::vec3 startPosition, startAngles;
  FlyTo(position, eulerAngles, startPosition, startAngles);
  engine::Transform& camera = _camera->GetTransform();
  engine::Ref<engine::SceneObject> hidden = _objDeactiveWhenPlay;
  // With the default durations the whole flight takes 2 + 1 + 1 = 4 seconds.
  _sequence.AppendInterval(_stopDuration);
  _sequence.Append(engine::tween::Move(camera, startPosition, _outDuration).SetEase(_outEase));
  _sequence.Join(engine::tween::Rotate(camera, startAngles, _outDuration).SetEase(_outEase));
  _sequence.AppendCallback([hidden] {
    if (hidden) hidden->SetActive(true);
  });
  return _sequence;
}

engine::Sequence CameraTutorial::PlayEnd() {
  // Needs an end point assigned; its pose is read once here, so moving it later does not bend the
  // flight.
  return PlayEnd(_endCamPosition->Position(), _endCamPosition->EulerAngles());
}

engine::Sequence CameraTutorial::PlayEnd(const glm::vec3& position, const glm::vec3& eulerAngles) {
  glm::vec3 startPosition, startAngles;
  return FlyTo(position, eulerAngles, startPosition, startAngles);
}

void CameraTutorial::OnDestroy() {
  if (_sequence) _sequence.Kill();
}

}  // namespace game
