#include "game/collections/eggs/pet_reveal_flight.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/collections/eggs/gacha_manager.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/settings.h"
#include "game/foundation/ui_buttons.h"

namespace game {

namespace {
constexpr float kRevealDistance = 3;  // in front of the camera, where the pet ends its flight
constexpr float kTurnEpsilon = 1e-5f;

void SetLayerRecursive(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::SceneObject* child : object.Children()) SetLayerRecursive(*child, layer);
}

bool IsSpecial(RarityType rarity) {
  return rarity == RarityType::Divine || rarity == RarityType::Unique;
}
}  // namespace

void PetRevealFlight::Spawn(engine::SceneObject& pet, engine::Transform& parent, int layer) {
  pet.SetParent(&parent.Owner(), true);
  if (layer >= 0) SetLayerRecursive(pet, layer);
}

glm::vec3 PetRevealFlight::Center(const engine::SceneObject& pet) {
  engine::Bounds bounds;
  for (engine::MeshRenderer* r : pet.GetComponentsInChildren<engine::MeshRenderer>(true))
    bounds.Encapsulate(r->WorldBounds());
  return bounds.IsEmpty() ? pet.GetTransform().Position() : bounds.Center();
}

glm::vec3 PetRevealFlight::FlyToCenter(engine::SceneObject& pet, Pet_Config* config, glm::vec3 startPos,
                                       float flightTime, float startScale, float endScale, int rotateRounds,
                                       std::function<void()> onComplete) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return startPos;
  engine::Transform& t = pet.GetTransform();
  engine::Transform& c = cam->GetTransform();
  // Aim the model's visual centre, not its origin, at the point in front of the camera.
  const glm::vec3 unitOffset = (Center(pet) - t.Position()) / std::max(t.LossyScale().x, 1e-4f);
  const glm::vec3 target = c.Position() + c.Forward() * kRevealDistance - unitOffset * endScale;

  t.SetPosition(startPos);
  t.SetLocalScale(glm::vec3(startScale));
  const glm::vec3 toward = target - startPos;
  if (glm::length(toward) > kTurnEpsilon) t.SetRotation(engine::LookRotation(glm::normalize(toward)));

  Gacha_Manager::StopAudio();
  Pet_Config* summoned = Gacha_Static::Summoned();
  const RarityType rarity = summoned ? summoned->RarityType : (config ? config->RarityType : RarityType::Common);
  ostrel::AudioConfig* sound = IsSpecial(rarity) ? FactoryAudio::SfxPetDivineAppear() : FactoryAudio::SfxPetRarityAppear();
  Gacha_Manager::AsScript() = ostrel::AudioPlayback(ostrel::AudioManager::Play(sound));

  engine::Tween move = engine::tween::Move(t, target, flightTime);
  const engine::Curve& curve = FactoryPet::SummonedShowCurve();
  if (curve.Length() > 0)
    move.SetEase(curve);
  else
    move.SetEase(engine::Ease::OutCubic);
  // The spin goes in increments of its own eased angle, so it composes with the facing set above.
  auto turned = std::make_shared<float>(0.0f);
  engine::Ref<engine::SceneObject> self(&pet);
  engine::Tween spin = engine::tween::To<float>(
      pet, [turned] { return *turned; },
      [turned, self](const float& angle) {
        if (!self) return;
        engine::Transform& tr = self->GetTransform();
        tr.SetRotation(glm::angleAxis(glm::radians(angle - *turned), glm::vec3(0, 1, 0)) * tr.Rotation());
        *turned = angle;
      },
      360.0f * static_cast<float>(rotateRounds), flightTime);
  engine::Sequence s = engine::tween::NewSequence();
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
  s.SetTarget(pet);
  return c.Position() + c.Forward() * kRevealDistance;
}

}  // namespace game
