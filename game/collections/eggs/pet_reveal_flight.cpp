/*
 * Puts the pet at its start pose and runs one tween sequence in which move, scale and spin share
 * the same duration, closed by a callback that turns the pet to the camera. The end point is fixed
 * from the camera's pose at the call, while the last turn reads the camera again. The reveal sound
 * goes through Gacha_Manager's script handle, after the audio playing there is stopped.
 */
#include "game/collections/eggs/pet_reveal_flight.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/collections/eggs/gacha_manager.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/pets/pet.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/settings.h"
#include "game/foundation/ui_buttons.h"

namespace game {

namespace {
constexpr float kRevealDistance = 3;  // in front of the camera, where the pet ends its flight
constexpr float kTurnEpsilon = 1e-5f;

bool IsSpecial(RarityType rarity) {
  return rarity == RarityType::Divine || rarity == RarityType::Unique;
}
}  // namespace

glm::vec3 PetRevealFlight::FlyToCenter(Pet& pet, Pet_Config* config, glm::vec3 startPos, float flightTime,
                                       float startScale, float endScale, int rotateRounds,
                                       std::function<void()> onComplete) {
  pet.Initialize(config, nullptr);  // no owner: it follows no one and shows no trail on the stage
  engine::Camera* cam = engine::Camera::Main();
  // Without a camera there is no end point: the pet is bound but not moved, and onComplete is not
  // called.
  if (!cam) return startPos;
  engine::Transform& t = pet.GetTransform();
  engine::Transform& c = cam->GetTransform();
  // The model's centre, not its foot, lands in front of the camera: its offset at the end pose and scale.
  const glm::quat facing = engine::LookRotation(-c.Forward(), c.Up());
  // For an upright camera, a Center() of (0, 0.5, 0) and an endScale of 2 put the pet's origin 1
  // unit below the point in front of the camera.
  const glm::vec3 target = c.Position() + c.Forward() * kRevealDistance - facing * (pet.Center() * endScale);

  t.SetPosition(startPos);
  t.SetLocalScale(glm::vec3(startScale));
  const glm::vec3 toward = target - startPos;
  // Normalizing a vector of almost no length gives no usable direction, so a pet that starts on
  // its target keeps its rotation.
  if (glm::length(toward) > kTurnEpsilon) t.SetRotation(engine::LookRotation(glm::normalize(toward)));

  Gacha_Manager::StopAudio();
  Pet_Config* summoned = Gacha_Static::Summoned();
  // The summoned pet decides the sound; `config` counts only when none is set, and Common when
  // both are null.
  const RarityType rarity = summoned ? summoned->RarityType : (config ? config->RarityType : RarityType::Common);
  ostrel::AudioConfig* sound =
      IsSpecial(rarity) ? FactoryAudio::SfxPetDivineAppear() : FactoryAudio::SfxPetRarityAppear();
  Gacha_Manager::AsScript() = ostrel::AudioPlayback(ostrel::AudioManager::Play(sound));

  engine::Tween move = engine::tween::Move(t, target, flightTime);
  const engine::Curve& curve = FactoryPet::SummonedShowCurve();
  if (curve.Length() > 0)
    move.SetEase(curve);
  else
    move.SetEase(engine::Ease::OutCubic);
  // The spin goes in increments of its own eased angle, so it composes with the facing set above.
  auto turned = std::make_shared<float>(0.0f);
  // The callbacks run after this function has returned, so they hold a reference they can test
  // rather than `pet` itself.
  engine::Ref<engine::SceneObject> self(&pet.Owner());
  engine::Tween spin = engine::tween::To<float>(
      pet.Owner(), [turned] { return *turned; },
      [turned, self](const float& angle) {
        if (!self) return;
        engine::Transform& tr = self->GetTransform();
        // When the angle goes from 90 to 100, this adds 10 degrees. Multiplying on the left
        // applies the step after the present rotation, so the axis stays vertical however the pet
        // is tilted.
        tr.SetRotation(glm::angleAxis(glm::radians(angle - *turned), glm::vec3(0, 1, 0)) * tr.Rotation());
        *turned = angle;
      },
      360.0f * static_cast<float>(rotateRounds), flightTime);
  engine::Sequence s = engine::tween::NewSequence();
  // The joined scale and spin start together with the move; the appended callback waits for them
  // to end.
  s.Append(move);
  s.Join(engine::tween::Scale(t, endScale, flightTime).SetEase(engine::Ease::OutBack));
  s.Join(spin);
  s.AppendCallback([self, onComplete] {
    if (!self) return;
    if (engine::Camera* camera = engine::Camera::Main()) {
      engine::Transform& cc = camera->GetTransform();
      self->GetTransform().SetRotation(engine::LookRotation(-cc.Forward(), cc.Up()));
    }
    VibrationManager::LightImpact();
    if (onComplete) onComplete();
  });
  s.SetTarget(pet.Owner());
  // This is the point itself, not `target`, which is shifted by the model's centre.
  return c.Position() + c.Forward() * kRevealDistance;
}

}  // namespace game
