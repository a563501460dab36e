/*
 * Moves a pet each frame in one of two ways, chosen in OnUpdate from the owner's climb height and
 * footing. Follow and Orbit both work out a goal from the target slot, cover a damped share of the
 * way to it and turn through TurnToward. Initialize and SetFollowTarget must both have supplied
 * live objects first, or the pet stays where it is. The file also holds the codec that reads and
 * writes authored bounds.
 */
#include "game/collections/pets/pet.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"

namespace engine {

// Null data gives empty bounds, and a key left out of the map counts as zero: {size: [2, 2, 2]}
// alone is a box from -1 to 1 on each axis. Any other key is reported as a failure, which catches
// misspellings.
void FieldCodec<Bounds>::Read(Bounds& v, const Data& d, ReadContext& c) {
  v = Bounds();
  if (d.IsNull()) return;
  if (!d.IsMap()) d.Fail("", "expected {center: [x, y, z], size: [x, y, z]}");
  glm::vec3 center{0}, size{0};
  if (const Data* x = d.Find("center")) FieldCodec<glm::vec3>::Read(center, *x, c);
  if (const Data* x = d.Find("size")) FieldCodec<glm::vec3>::Read(size, *x, c);
  for (const auto& [key, value] : d.Entries())
    if (key != "center" && key != "size") value.Fail(key, "bounds take only center and size");
  v = Bounds::FromCenterSize(center, size);
}

Data FieldCodec<Bounds>::Write(const Bounds& v, WriteContext& c) {
  Data out = Data::Map();
  if (v.IsEmpty()) return out;
  out.Set("center", FieldCodec<glm::vec3>::Write(v.Center(), c));
  out.Set("size", FieldCodec<glm::vec3>::Write(v.Size(), c));
  return out;
}

}  // namespace engine

namespace game {

VANTER_TYPE(game::Pet, "Game.Pet", ostrel::MonoCached);

namespace {
constexpr float kMinTurnSquared = 0.001f;
constexpr float kRisingEpsilon = 0.001f;
constexpr float kHoverPhaseRange = 10;  // seconds
}  // namespace

void Pet::Describe(engine::Fields<Pet>& f) {
  f.Add("_root", &Pet::_root)
      .Add("_renderers", &Pet::_renderers)
      .Add("_trail", &Pet::_trail)
      .Add("_trails", &Pet::_trails)
      .Add("_followOffset", &Pet::_followOffset)
      .Add("_followDamping", &Pet::_followDamping)
      .Add("_lookAtTarget", &Pet::_lookAtTarget)
      .Add("_hoverAmplitude", &Pet::_hoverAmplitude)
      .Add("_hoverSpeed", &Pet::_hoverSpeed)
      .Add("_bounds", &Pet::_bounds)
      .Add("_orbitOffset", &Pet::_orbitOffset)
      .Add("_orbitRadius", &Pet::_orbitRadius)
      .Add("_orbitSpeed", &Pet::_orbitSpeed)
      .Add("_orbitHeightOffset", &Pet::_orbitHeightOffset)
      .Add("_orbitStartHeight", &Pet::_orbitStartHeight)
      .Add("_orbitAngle", &Pet::_orbitAngle)
      .Add("_config", &Pet::_config)
      .Add("_followTarget", &Pet::_followTarget)
      .Add("_owner", &Pet::_owner)
      .Add("_timeOffset", &Pet::_timeOffset)
      .Add("_lastTargetHeight", &Pet::_lastTargetHeight)
      .Add("_orbitIndex", &Pet::_orbitIndex);
}

void Pet::Initialize(Pet_Config* config, VanterCharacter* owner) {
  _config = engine::Ref<Pet_Config>(config);
  _owner = engine::Ref<VanterCharacter>(owner);
  engine::SceneObject* slot = Owner().Parent();
  // The pet must already sit under its slot when this runs, since the index is read once here.
  // Without a parent it is -1.
  _orbitIndex = slot ? slot->SiblingIndex() : -1;
  SetTrailEnabled(owner && owner->IsPlayer());
}

void Pet::SetFollowTarget(engine::Transform* target) {
  _followTarget = engine::Ref<engine::Transform>(target);
  // The random phase keeps pets from bobbing in step. At a hover speed of 2, up to 10 seconds
  // shifts the sine by up to 20 radians, about three full cycles.
  _timeOffset = engine::Random::Shared().Range(0.0f, kHoverPhaseRange);
}

void Pet::SetTrailEnabled(bool on) {
  if (engine::SceneObject* trail = _trail.Get()) trail->SetActive(on);
  Pet_Config* config = _config.Get();
  if (!config || _trails.empty()) return;
  int last = static_cast<int>(_trails.size()) - 1;
  // A rarity past the end of the list uses the last trail: with 4 trails, a rarity value of 6
  // gives index 3.
  int at = std::clamp(static_cast<int>(config->RarityType), 0, last);
  if (engine::SceneObject* trail = _trails[static_cast<size_t>(at)].Get()) trail->SetActive(on);
}

void Pet::SetLayer(int layer) {
  for (const auto& renderer : _renderers)
    if (engine::MeshRenderer* r = renderer.Get()) r->Owner().SetLayer(layer);
}

void Pet::Spawn(engine::Transform* parent, int layer) {
  Owner().SetParent(parent ? &parent->Owner() : nullptr, true);
  SetLayer(layer);
}

void Pet::OnUpdate() {
  engine::Transform* target = _followTarget.Get();
  VanterCharacter* owner = _owner.Get();
  if (!target || !owner) return;
  const engine::Time& clock = engine::GameTime();
  float dt = clock.deltaTime;
  float time = static_cast<float>(clock.time);
  float y = target->Position().y;
  HeightTracker* tracker = owner->HeightTracker();
  float h = tracker ? tracker->CurrentHeight() : 0;
  // Standing on stable ground brings the player's pets back to following at any height. Pets of
  // other owners go by height alone, and a missing tracker counts as height 0.
  if (h < _orbitStartHeight || (owner->IsPlayer() && GameStatic::IsStableOnGround()))
    Follow(*target, dt, time);
  else
    Orbit(*target, dt, time, y);
  // Stored in both modes, so the first orbit frame compares with the frame just before it and not
  // with an old height.
  _lastTargetHeight = y;
}

void Pet::Follow(const engine::Transform& target, float dt, float time) {
  engine::Transform& self = *transformCached();
  // The clamp stops a long frame from overshooting the goal: at damping 8 the pet arrives in one
  // step once dt reaches 0.125 s.
  float t = std::clamp(dt * _followDamping, 0.0f, 1.0f);
  glm::vec3 position = self.Position();
  self.SetPosition(position + (target.Position() + _followOffset - position) * t);
  if (_lookAtTarget) {
    glm::vec3 forward = target.Forward();
    // Flattened so that the pet turns only about the vertical and does not tilt with the slot.
    forward.y = 0;
    TurnToward(forward, dt);
  }
  // The hover moves the child root, so it never feeds into the position damped above.
  if (engine::Transform* root = _root.Get())
    root->SetLocalPosition({0, _hoverAmplitude * std::sin((time + _timeOffset) * _hoverSpeed), 0});
}

void Pet::Orbit(const engine::Transform& target, float dt, float time, float y) {
  engine::Transform& self = *transformCached();
  // The angle advances only while the slot rises; when it hangs or falls, the pet keeps its place
  // on the circle. At 1 turn per second, a frame of 1/60 s adds 6 degrees.
  if (y > _lastTargetHeight + kRisingEpsilon) _orbitAngle += dt * _orbitSpeed * 360;
  // Places are spaced by the equip limit, not by the number of pets out: with a limit of 4, index
  // 2 sits 180 degrees from index 0. The max avoids a division by zero.
  float spread = 360.0f / static_cast<float>(std::max(FactoryPet::MaxEquipStack(), 1));
  float a = glm::radians(_orbitAngle + spread * static_cast<float>(_orbitIndex));
  glm::vec3 c = target.Position() + target.Forward() * _orbitOffset;
  glm::vec3 goal(c.x + std::cos(a) * _orbitRadius,
                 c.y + _orbitHeightOffset + _hoverAmplitude * std::sin((time + _timeOffset) * _hoverSpeed),
                 c.z + std::sin(a) * _orbitRadius);
  glm::vec3 position = self.Position();
  glm::vec3 moved = position + (goal - position) * std::clamp(dt * _followDamping, 0.0f, 1.0f);
  self.SetPosition(moved);
  // Faces the orbit centre from the new position, with the height difference left out.
  if (_lookAtTarget) TurnToward({c.x - moved.x, 0, c.z - moved.z}, dt);
}

void Pet::TurnToward(glm::vec3 direction, float dt) {
  // A direction close to zero has no usable heading, and normalizing it would divide by almost
  // nothing, so the old rotation stays. The limit is on the squared length, about 0.03 units.
  if (glm::dot(direction, direction) <= kMinTurnSquared) return;
  engine::Transform& self = *transformCached();
  glm::quat look = engine::LookRotation(glm::normalize(direction), {0, 1, 0});
  self.SetRotation(engine::Slerp(self.Rotation(), look, dt * _followDamping));
}

}  // namespace game
