#pragma once
// Every scene object's first component: local position, rotation and scale, and the cached world matrix.
// Left-handed, +y up, +z forward, +x right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class Transform : public Component {
 public:
  static void Describe(Fields<Transform>& fields);

  const glm::vec3& LocalPosition() const { return localPosition; }
  const glm::quat& LocalRotation() const { return localRotation; }
  const glm::vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const glm::vec3& value);
  void SetLocalRotation(const glm::quat& value);
  void SetLocalScale(const glm::vec3& value);
  /// Euler angles in degrees, read back in [0, 360).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  void SetForward(const glm::vec3& direction);
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& world) { SetPosition(Position() + world); }

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Directions ignore scale.
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

  /// This transform as a rectangle transform, or nullptr.
  virtual RectTransform* AsRect() { return nullptr; }
  /// Rectangle transforms re-lay themselves out; plain transforms ignore these.
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}

  /// Bumps on every change of this transform or an ancestor; renderers and physics compare it. Every transform
  /// draws its versions from one clock, so one no later than VersionClock() read earlier has not changed since,
  /// with one exception: while a transform is dirty (its world matrix not read since an ancestor moved), later
  /// moves of the ancestor do not bump it again.
  uint64_t Version() const;
  static uint64_t VersionClock();
  void MarkDirty();

 private:
  glm::vec3 localPosition{0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1};
  mutable glm::mat4 world{1};
  mutable bool dirty = true;
  uint64_t version = NextVersion();
  static uint64_t NextVersion();
};

}  // namespace engine
