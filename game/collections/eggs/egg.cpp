/*
 * Builds the whole hatch up front as one tween sequence: the drop, the tilts, a settling turn and
 * a shrinking flight. PlaceAtScreenCenter has to run before Hatch, because Hatch reads the resting
 * pose from the transform and derives its targets from it. HatchDuration repeats the arithmetic of
 * the sequence, so a step added to one has to be added to the other. The callbacks that touch the
 * egg hold a reference and test it first, since the egg may be destroyed while the tweens run.
 */
#include "game/collections/eggs/egg.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content_loader.h"
#include "engine/math/math.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/foundation/settings.h"
#include "game/foundation/ui_buttons.h"

namespace game {

VANTER_TYPE(game::Egg, "Game.Egg", engine::Behaviour);

namespace {
constexpr float kDropHeight = 3;       // the egg falls in from this far above its place
constexpr float kDropDuration = 0.6f;  // seconds, springy
constexpr float kBuzzDelay = 0.15f;    // into each tilt: the haptic and the rattle
constexpr float kSettleDuration = 0.15f;
constexpr float kShrinkDuration = 0.4f;
constexpr float kShrinkScale = 0.3f;

glm::vec3 ScreenCenterAt(engine::Camera& cam, float depth) {
  glm::ivec2 size = engine::Screen::Size();
  return cam.ScreenToWorldPoint(glm::vec3(size.x / 2.0f, size.y / 2.0f, depth));
}
}  // namespace

void Egg::Describe(engine::Fields<Egg>& f) {
  f.Add("_goDefault", &Egg::_goDefault)
      .Add("_goBroken", &Egg::_goBroken)
      .Add("_vfxPrefab", &Egg::_vfxPrefab)
      .Add("_shakeAngle", &Egg::_shakeAngle)
      .Add("_shakeCount", &Egg::_shakeCount)
      .Add("_shakeDuration", &Egg::_shakeDuration)
      .Add("_shakeDelay", &Egg::_shakeDelay);
}

void Egg::PlaceAtScreenCenter(engine::Camera* cam, float screenZ) {
  if (!cam) return;
  engine::Transform& t = GetTransform();
  t.SetPosition(ScreenCenterAt(*cam, screenZ));
  engine::Transform& c = cam->GetTransform();
  t.SetRotation(engine::LookRotation(-c.Forward(), c.Up()));
}

// With the defaults: 0.6 + 5 * (2 * 0.2 + 0.3) + 0.15 + 0.4 = 4.65. A negative shake count counts
// as zero, as in Hatch.
float Egg::HatchDuration() const {
  const int shakes = std::max(_shakeCount, 0);
  return kDropDuration + shakes * (2 * _shakeDuration + _shakeDelay) + kSettleDuration + kShrinkDuration;
}

void Egg::Hatch(float offetJump, std::function<void()> OnComplete) {
  engine::Transform& t = GetTransform();
  _startScale = t.LocalScale();
  _sequenceHatch.Kill();
  // Other tweens on this transform would fight the new sequence over position and rotation.
  engine::tween::Kill(t);

  // Every target is fixed now, from the pose the egg has when the hatch starts.
  const glm::vec3 place = t.Position();
  const glm::quat rest = t.Rotation();
  const glm::vec3 axis = t.Forward();
  // Raised only after `place` has been read, so the drop ends where the egg was put.
  t.SetPosition(place + glm::vec3(0, kDropHeight, 0));

  engine::Ref<Egg> self(this);
  engine::Sequence s = engine::tween::NewSequence();
  s.Append(engine::tween::Move(t, place, kDropDuration).SetEase(engine::Ease::OutElastic));
  const int shakes = std::max(_shakeCount, 0);
  for (int i = 0; i < shakes; ++i) {
    // Seconds from the start of the sequence, because InsertCallback below takes an absolute time.
    // With the defaults the third shake (i = 2) tilts at 0.6 + 2 * 0.7 = 2.0 s and buzzes at 2.15
    // s.
    const float tiltStart = kDropDuration + i * (2 * _shakeDuration + _shakeDelay);
    const glm::quat tilt = glm::angleAxis(glm::radians(i % 2 == 0 ? _shakeAngle : -_shakeAngle), axis) * rest;
    s.AppendCallback([self] {
      if (self) self->SpawnBurst();
    });
    s.Append(engine::tween::RotateQuaternion(t, tilt, _shakeDuration).SetEase(engine::Ease::InOutSine));
    // The shells are swapped between the last tilt and its return, while the egg leans furthest.
    // With a shake count of zero the loop never runs and the egg stays whole.
    if (i == shakes - 1)
      s.AppendCallback([self] {
        if (!self) return;
        if (engine::SceneObject* whole = self->_goDefault.Get()) whole->SetActive(false);
        if (engine::SceneObject* broken = self->_goBroken.Get()) broken->SetActive(true);
      });
    s.Append(engine::tween::RotateQuaternion(t, rest, _shakeDuration).SetEase(engine::Ease::InOutSine));
    s.AppendInterval(_shakeDelay);
    s.InsertCallback(tiltStart + kBuzzDelay, [] {
      VibrationManager::Selection();
      ostrel::AudioManager::Play(FactoryAudio::SfxEggShak());
    });
  }
  s.Append(engine::tween::RotateQuaternion(t, rest, kSettleDuration).SetEase(engine::Ease::InOutSine));
  engine::Camera* cam = engine::Camera::Main();
  // Without a main camera the egg shrinks on the spot.
  const glm::vec3 away = cam ? ScreenCenterAt(*cam, offetJump) : place;
  s.Append(engine::tween::Move(t, away, kShrinkDuration).SetEase(engine::Ease::OutExpo));
  s.Join(engine::tween::Scale(t, _startScale * kShrinkScale, kShrinkDuration).SetEase(engine::Ease::Linear));
  s.AppendCallback([self, OnComplete] {
    if (!self) return;
    if (OnComplete) OnComplete();
    // Tested again because OnComplete may have destroyed the egg.
    if (self) self->Owner().SetActive(false);
  });
  s.SetTarget(*this);
  _sequenceHatch = s;
}

void Egg::SpawnBurst() {
  if (_vfxPrefab.empty()) return;
  engine::SceneObject& burst = engine::ContentLoader::Instantiate(_vfxPrefab);
  burst.GetTransform().SetPosition(GetTransform().Position());
  burst.GetTransform().SetRotation(GetTransform().Rotation());
}

void Egg::OnDestroy() {
  _sequenceHatch.Kill();
}

}  // namespace game
