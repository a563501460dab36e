#pragma once
// A pet model's root: it follows its holder slot near the ground with a gentle hover, circles its owner once
// the owner has climbed high enough, turns smoothly toward its heading, and shows a trail (the common one and
// its rarity's) for the player's pets. The hatch reveal moves its renderers to another layer and places it by
// the centre of its authored bounds.

#include <glm/glm.hpp>

#include <vector>

#include "engine/content/field_codec.h"
#include "engine/render/bounds.h"
#include "framework/core/mono_cached.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Pet_Config;
class VanterCharacter;

class Pet : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<Pet>& fields);

  /// Binds the pet to its kind and owner; its place round the orbit is its slot's position in the holder.
  void Initialize(Pet_Config* config, VanterCharacter* owner);
  /// The holder slot it follows; draws a new hover phase.
  void SetFollowTarget(engine::Transform* target);
  /// The common trail, and the trail of the pet's rarity when it has a kind. Missing trails are skipped.
  void SetTrailEnabled(bool on);
  /// Moves every listed renderer's object to `layer`.
  void SetLayer(int layer);
  /// Re-parents the pet under `parent` keeping its world placement, on `layer`.
  void Spawn(engine::Transform* parent, int layer);
  /// The centre of the authored bounds, in the model's own space.
  glm::vec3 Center() const { return _bounds.Center(); }

  Pet_Config* Config() const { return _config.Get(); }
  float OrbitAngle() const { return _orbitAngle; }
  int OrbitIndex() const { return _orbitIndex; }

  engine::Ref<engine::Transform> _root;
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  engine::Ref<engine::SceneObject> _trail;
  std::vector<engine::Ref<engine::SceneObject>> _trails;
  glm::vec3 _followOffset{0};
  float _followDamping = 8;  ///< Per second, for position and rotation.
  bool _lookAtTarget = true;
  float _hoverAmplitude = 0.2f;  ///< World units.
  float _hoverSpeed = 2;         ///< Radians per second.
  engine::Bounds _bounds;
  float _orbitOffset = 1.5f;     ///< Orbit centre ahead of the slot, world units.
  float _orbitRadius = 1.5f;     ///< World units.
  float _orbitSpeed = 1;         ///< Turns per second while the owner rises.
  float _orbitHeightOffset = 1;  ///< World units above the centre.
  float _orbitStartHeight = 10;  ///< Owner's climb height, display metres, from which it orbits.

 protected:
  void OnUpdate() override;

 private:
  void Follow(const engine::Transform& target, float dt, float time);
  void Orbit(const engine::Transform& target, float dt, float time, float y);
  void TurnToward(glm::vec3 direction, float dt);

  float _orbitAngle = 0;  ///< Degrees.
  engine::Ref<Pet_Config> _config;
  engine::Ref<engine::Transform> _followTarget;
  engine::Ref<VanterCharacter> _owner;
  float _timeOffset = 0;        ///< Seconds of hover phase.
  float _lastTargetHeight = 0;  ///< World height of the slot in the previous frame.
  int _orbitIndex = -1;
};

}  // namespace game

namespace engine {
/// Authored bounds as {center: [x, y, z], size: [x, y, z]}; absent is empty.
template <>
struct FieldCodec<Bounds> {
  static void Read(Bounds& v, const Data& d, ReadContext& c);
  static Data Write(const Bounds& v, WriteContext& c);
};
}  // namespace engine
