/*
 * Drives the player's climbing, falling and landing effects. Awake hooks the motor and climb
 * controller only for the player, so on other characters the references stay empty and the
 * per-frame work ends at once. A forced exit from the climb fixes the effect scale and the ground
 * crack from the height at that moment; the landing that follows uses both to spawn effects and
 * shake the camera.
 */
#include "game/climbing/effects/character_vfx.h"

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/climbing/camera/camera_shake.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/foundation/factory_prefab.h"

namespace game {

VANTER_TYPE(game::Character_Vfx, "Game.Character_Vfx", engine::Behaviour);

void Character_Vfx::Describe(engine::Fields<Character_Vfx>& fields) {
  fields.Add("_vfxFalldown", &Character_Vfx::_vfxFalldown)
      .Add("_vfxClimb", &Character_Vfx::_vfxClimb)
      .Add("_groundLayer", &Character_Vfx::_groundLayer)
      .Add("shakeAmplitude", &Character_Vfx::shakeAmplitude)
      .Add("shakeFromScale", &Character_Vfx::shakeFromScale)
      .Add("shakeDuration", &Character_Vfx::shakeDuration);
}

namespace {
constexpr float kScaleHeightMultiple = 0.3f;  // effect scale saturates at 0.3 of the tower's 13000 m
constexpr float kGroundRay = 10;              // world units
constexpr float kSmokeLift = 0.5f;
constexpr float kCrackLift = 0.25f;
}  // namespace

void Character_Vfx::OnAwake() {
  game::VanterCharacter* root = VanterCharacter();
  if (!root || !root->IsPlayer()) return;
  if (CharacterMotor* m = GetComponent<CharacterMotor>()) {
    // Stored as a plain component and cast back to the motor in OnDestroy and OnLateUpdate, so
    // nothing but a CharacterMotor may go in here. The climb controller below follows the same
    // rule.
    motor = engine::Ref<engine::Component>(m);
    m->OnLanded.Add(this, &Character_Vfx::HandleLanded);
  }
  if (ClimbController* c = GetComponent<ClimbController>()) {
    climbController = engine::Ref<engine::Component>(c);
    c->OnForceExit.Add(this, &Character_Vfx::HandleForceExit);
  }
}

void Character_Vfx::OnDestroy() {
  if (auto* m = static_cast<CharacterMotor*>(motor.Get())) m->OnLanded.Remove(this, &Character_Vfx::HandleLanded);
  if (auto* c = static_cast<ClimbController*>(climbController.Get()))
    c->OnForceExit.Remove(this, &Character_Vfx::HandleForceExit);
}

void Character_Vfx::OnLateUpdate() {
  auto* m = static_cast<CharacterMotor*>(motor.Get());
  if (!m) return;
  engine::SceneObject* fall = _vfxFalldown.Get();
  // The effect waits until a fast fall has lasted the full delay, so short drops show none. Any
  // frame without fast falling hides it and restarts the count.
  if (m->IsFastFalling()) {
    _fastFallElapsedTime += engine::GameTime().deltaTime;
    if (fall && !fall->ActiveSelf() && _fastFallElapsedTime >= kFallEffectDelay) fall->SetActive(true);
  } else {
    if (fall && fall->ActiveSelf()) fall->SetActive(false);
    _fastFallElapsedTime = 0;
  }
  if (engine::SceneObject* sparkle = _vfxClimb.Get()) {
    game::VanterCharacter* root = VanterCharacter();
    bool climbing = root && root->IsClimbing();
    // Switched only when the state changes, not on every frame.
    if (sparkle->ActiveSelf() != climbing) sparkle->SetActive(climbing);
  }
}

void Character_Vfx::HandleForceExit() {
  game::VanterCharacter* root = VanterCharacter();
  if (!root) return;
  // Height has to be taken now, because by the landing the character is back near the ground.
  // Leaving at 1950 gives 0.5 and a scale of 2; from 3900 upwards the scale stays at 3. Without a
  // height tracker the scale is 1 and no crack appears.
  float n = root->CaculateClimbHeightNormalize(kScaleHeightMultiple);
  _vfxScale = 1 + 2 * n;
  game::HeightTracker* tracker = root->HeightTracker();
  _isEnabledGroundCrack = tracker && tracker->CurrentHeight() > kGroundCrackHeight;
}

engine::SceneObject* Character_Vfx::Spawn(const std::string& templatePath, const glm::vec3& position) {
  if (templatePath.empty()) {
    // The flag limits this to one warning, however many landings follow.
    if (!warnedMissingTemplate)
      engine::Log::Warning("{}: FactoryPrefab names no landing effect template; the effect is skipped", Owner().Name());
    warnedMissingTemplate = true;
    return nullptr;
  }
  engine::SceneObject& effect = engine::ContentLoader::Instantiate(templatePath);
  engine::Transform& t = effect.GetTransform();
  // Multiplies the template's own scale, so differently sized templates keep their proportions.
  t.SetLocalScale(t.LocalScale() * _vfxScale);
  t.SetPosition(position);
  return &effect;
}

// Only landings that end a climb count; ordinary jumps leave no trace. For the shake, a
// shakeFromScale of 2 and an effect scale of 2.5 give half the amplitude, and 3 gives all of it.
// Since the scale never exceeds 3, a threshold of 3 turns the shake off before the division could
// meet zero.
void Character_Vfx::HandleLanded(bool hasJustClimbed) {
  if (!hasJustClimbed) return;
  glm::vec3 here = GetTransform().Position();
  std::optional<engine::RaycastHit> hit;
  if (auto* physics = engine::PhysicsWorld::Find()) {
    engine::QueryFilter filter;
    filter.mask = _groundLayer;
    hit = physics->Raycast(here, glm::vec3(0, -1, 0), kGroundRay, filter);
  }
  // The ray finds the surface below the character, and the effects are lifted slightly off it, the
  // smoke higher than the crack. If no ground lies within 10 units, both appear unlifted at the
  // character's own position.
  glm::vec3 ground = hit ? hit->point : here;
  lastSmoke = engine::Ref<engine::SceneObject>(
      Spawn(FactoryPrefab::VfxSmoke(), hit ? ground + glm::vec3(0, kSmokeLift, 0) : here));
  if (_isEnabledGroundCrack)
    lastCrack = engine::Ref<engine::SceneObject>(
        Spawn(FactoryPrefab::VfxGroundCrack(), hit ? ground + glm::vec3(0, kCrackLift, 0) : here));
  // A big landing is felt: the camera shakes in proportion to the height above the threshold.
  if (_vfxScale > shakeFromScale)
    if (CameraShake* shake = CameraShake::Main())
      shake->Shake(shakeAmplitude * (_vfxScale - shakeFromScale) / (3 - shakeFromScale), shakeDuration);
}

}  // namespace game
