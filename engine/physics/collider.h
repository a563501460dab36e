#pragma once
// Base of every collider: a shape placed by its object's transform (plus `center`), on its object's layer.
// Colliders need no rigid body: they follow their transform (direct position writes included, noticed through
// Transform::Version at the next physics step or query sync), and trigger colliders report enter and exit to
// every Behaviour on both objects. An enabled collider on an active object is in the world; disabling removes it.

#include <glm/glm.hpp>

#include <string>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

/// A collider's shape in its object's local space, before the transform's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0};
  glm::vec3 halfExtents{0.5f};  ///< Box.
  float radius = 0.5f;          ///< Sphere and capsule.
  float height = 2;             ///< Capsule: full height along local y, caps included (at least 2 * radius).
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;
  static void Describe(Fields<Collider>& fields);

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool value) { isTrigger = value; }
  /// The physic material's name ("" when none). Game code uses it to pick footstep sounds.
  const std::string& MaterialName() const { return material; }
  void SetMaterialName(std::string value) { material = std::move(value); }
  const glm::vec3& Center() const { return center; }
  void SetCenter(const glm::vec3& value) { center = value; }

  const std::string& Tag() const;
  /// The rigid body on this object or a parent, or nullptr.
  Rigidbody* AttachedRigidbody() const;
  /// World-space axis-aligned bounds as of the last sync.
  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

  /// The local shape; the world scales and places it.
  virtual ColliderShape Shape() const = 0;

 protected:
  friend class PhysicsWorld;
  friend class Rigidbody;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 center{0};
  bool isTrigger = false;
  std::string material;

 private:
  PhysicsBody* body = nullptr;  // owned by the world while registered
};

/// An oriented box; `size` is the full edge length per axis.
class BoxCollider : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& fields);
  const glm::vec3& Size() const { return size; }
  void SetSize(const glm::vec3& value) { size = value; }
  ColliderShape Shape() const override;

 private:
  glm::vec3 size{1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(Fields<SphereCollider>& fields);
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
  ColliderShape Shape() const override;

 private:
  float radius = 0.5f;
};

/// A capsule standing along its object's local y axis.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Fields<CapsuleCollider>& fields);
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
  float Height() const { return height; }
  void SetHeight(float value) { height = value; }
  ColliderShape Shape() const override;

 private:
  float radius = 0.5f;
  float height = 2;
};

}  // namespace engine
