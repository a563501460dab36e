#pragma once
// Small operations on a transform: replace or add to chosen components of its position, local position and scale,
// one Euler angle at a time, copies of placement, and walks and orderings of its children.
//
// "Position" is the world position, "local" is relative to the parent, "scale" is always the local scale; angles
// are degrees, read back in [0, 360). Children are the object's direct children, inactive ones included.

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/core/extensions_game_object.h"

namespace ostrel::ExtensionsTransform {

/// Calls `action` with the transform's component of type T (nullptr when it has none), then does the same for
/// each child in index order: depth first, parent before children, inactive objects included.
template <class T>
void RecursiveAction(const engine::Transform& transform, const std::function<void(T*)>& action) {
  const engine::SceneObject& object = transform.Owner();
  action(object.GetComponent<T>());
  for (engine::SceneObject* child : object.Children()) RecursiveAction<T>(child->GetTransform(), action);
}
/// The same over the transforms themselves.
inline void RecursiveAction(engine::Transform& transform, const std::function<void(engine::Transform&)>& action) {
  action(transform);
  for (engine::SceneObject* child : transform.Owner().Children()) RecursiveAction(child->GetTransform(), action);
}

// World position.
inline void SetX(engine::Transform& t, float x) {
  glm::vec3 p = t.Position();
  t.SetPosition({x, p.y, p.z});
}
inline void SetY(engine::Transform& t, float y) {
  glm::vec3 p = t.Position();
  t.SetPosition({p.x, y, p.z});
}
inline void SetZ(engine::Transform& t, float z) {
  glm::vec3 p = t.Position();
  t.SetPosition({p.x, p.y, z});
}
inline void SetXY(engine::Transform& t, float x, float y) {
  t.SetPosition({x, y, t.Position().z});
}
inline void SetXZ(engine::Transform& t, float x, float z) {
  t.SetPosition({x, t.Position().y, z});
}
inline void SetYZ(engine::Transform& t, float y, float z) {
  t.SetPosition({t.Position().x, y, z});
}
inline void SetXYZ(engine::Transform& t, float x, float y, float z) {
  t.SetPosition({x, y, z});
}

// Local position.
inline void SetLocalX(engine::Transform& t, float x) {
  glm::vec3 p = t.LocalPosition();
  t.SetLocalPosition({x, p.y, p.z});
}
inline void SetLocalY(engine::Transform& t, float y) {
  glm::vec3 p = t.LocalPosition();
  t.SetLocalPosition({p.x, y, p.z});
}
inline void SetLocalZ(engine::Transform& t, float z) {
  glm::vec3 p = t.LocalPosition();
  t.SetLocalPosition({p.x, p.y, z});
}
inline void SetLocalXY(engine::Transform& t, float x, float y) {
  t.SetLocalPosition({x, y, t.LocalPosition().z});
}
inline void SetLocalXZ(engine::Transform& t, float x, float z) {
  t.SetLocalPosition({x, t.LocalPosition().y, z});
}
inline void SetLocalYZ(engine::Transform& t, float y, float z) {
  t.SetLocalPosition({t.LocalPosition().x, y, z});
}
inline void SetLocalXYZ(engine::Transform& t, float x, float y, float z) {
  t.SetLocalPosition({x, y, z});
}

// Moves of the world position.
inline void TranslateX(engine::Transform& t, float x) {
  t.Translate({x, 0, 0});
}
inline void TranslateY(engine::Transform& t, float y) {
  t.Translate({0, y, 0});
}
inline void TranslateZ(engine::Transform& t, float z) {
  t.Translate({0, 0, z});
}
inline void TranslateXY(engine::Transform& t, float x, float y) {
  t.Translate({x, y, 0});
}
inline void TranslateXZ(engine::Transform& t, float x, float z) {
  t.Translate({x, 0, z});
}
inline void TranslateYZ(engine::Transform& t, float y, float z) {
  t.Translate({0, y, z});
}
inline void TranslateXYZ(engine::Transform& t, float x, float y, float z) {
  t.Translate({x, y, z});
}

// Moves of the local position.
inline void TranslateLocalXYZ(engine::Transform& t, float x, float y, float z) {
  t.SetLocalPosition(t.LocalPosition() + glm::vec3(x, y, z));
}
inline void TranslateLocalX(engine::Transform& t, float x) {
  TranslateLocalXYZ(t, x, 0, 0);
}
inline void TranslateLocalY(engine::Transform& t, float y) {
  TranslateLocalXYZ(t, 0, y, 0);
}
inline void TranslateLocalZ(engine::Transform& t, float z) {
  TranslateLocalXYZ(t, 0, 0, z);
}
inline void TranslateLocalXY(engine::Transform& t, float x, float y) {
  TranslateLocalXYZ(t, x, y, 0);
}
inline void TranslateLocalXZ(engine::Transform& t, float x, float z) {
  TranslateLocalXYZ(t, x, 0, z);
}
inline void TranslateLocalYZ(engine::Transform& t, float y, float z) {
  TranslateLocalXYZ(t, 0, y, z);
}

// The world position on a plane through the origin.
inline glm::vec3 XY(const engine::Transform& t) {
  glm::vec3 p = t.Position();
  return {p.x, p.y, 0};
}
inline glm::vec3 XZ(const engine::Transform& t) {
  glm::vec3 p = t.Position();
  return {p.x, 0, p.z};
}
inline glm::vec3 YZ(const engine::Transform& t) {
  glm::vec3 p = t.Position();
  return {0, p.y, p.z};
}

// Local scale, replaced.
inline void SetScale(engine::Transform& t, float x, float y, float z) {
  t.SetLocalScale({x, y, z});
}
inline void SetScale(engine::Transform& t, float scale) {
  t.SetLocalScale(glm::vec3(scale));
}
inline void SetScaleX(engine::Transform& t, float x) {
  glm::vec3 s = t.LocalScale();
  t.SetLocalScale({x, s.y, s.z});
}
inline void SetScaleY(engine::Transform& t, float y) {
  glm::vec3 s = t.LocalScale();
  t.SetLocalScale({s.x, y, s.z});
}
inline void SetScaleZ(engine::Transform& t, float z) {
  glm::vec3 s = t.LocalScale();
  t.SetLocalScale({s.x, s.y, z});
}
inline void SetScaleXY(engine::Transform& t, float x, float y) {
  t.SetLocalScale({x, y, t.LocalScale().z});
}
inline void SetScaleXY(engine::Transform& t, float xy) {
  SetScaleXY(t, xy, xy);
}
inline void SetScaleXZ(engine::Transform& t, float x, float z) {
  t.SetLocalScale({x, t.LocalScale().y, z});
}
inline void SetScaleYZ(engine::Transform& t, float y, float z) {
  t.SetLocalScale({t.LocalScale().x, y, z});
}

// Local scale, multiplied.
inline void ScaleByXYZ(engine::Transform& t, float x, float y, float z) {
  t.SetLocalScale(t.LocalScale() * glm::vec3(x, y, z));
}
inline void ScaleByXYZ(engine::Transform& t, float r) {
  ScaleByXYZ(t, r, r, r);
}
inline void ScaleByX(engine::Transform& t, float x) {
  ScaleByXYZ(t, x, 1, 1);
}
inline void ScaleByY(engine::Transform& t, float y) {
  ScaleByXYZ(t, 1, y, 1);
}
inline void ScaleByZ(engine::Transform& t, float z) {
  ScaleByXYZ(t, 1, 1, z);
}
inline void ScaleByXY(engine::Transform& t, float x, float y) {
  ScaleByXYZ(t, x, y, 1);
}
inline void ScaleByXY(engine::Transform& t, float r) {
  ScaleByXYZ(t, r, r, 1);
}
inline void ScaleByXZ(engine::Transform& t, float x, float z) {
  ScaleByXYZ(t, x, 1, z);
}
inline void ScaleByXZ(engine::Transform& t, float r) {
  ScaleByXYZ(t, r, 1, r);
}
inline void ScaleByYZ(engine::Transform& t, float y, float z) {
  ScaleByXYZ(t, 1, y, z);
}
inline void ScaleByYZ(engine::Transform& t, float r) {
  ScaleByXYZ(t, 1, r, r);
}

// Rotation about the object's own axes.
inline void RotateAroundX(engine::Transform& t, float angle) {
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0)));
}
inline void RotateAroundY(engine::Transform& t, float angle) {
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
}
inline void RotateAroundZ(engine::Transform& t, float angle) {
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

// One Euler angle of the world or the local rotation, the other two kept.
inline void SetRotationX(engine::Transform& t, float angle) {
  glm::vec3 e = t.EulerAngles();
  t.SetEulerAngles({angle, e.y, e.z});
}
inline void SetRotationY(engine::Transform& t, float angle) {
  glm::vec3 e = t.EulerAngles();
  t.SetEulerAngles({e.x, angle, e.z});
}
inline void SetRotationZ(engine::Transform& t, float angle) {
  glm::vec3 e = t.EulerAngles();
  t.SetEulerAngles({e.x, e.y, angle});
}
inline void SetLocalRotationX(engine::Transform& t, float angle) {
  glm::vec3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles({angle, e.y, e.z});
}
inline void SetLocalRotationY(engine::Transform& t, float angle) {
  glm::vec3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles({e.x, angle, e.z});
}
inline void SetLocalRotationZ(engine::Transform& t, float angle) {
  glm::vec3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles({e.x, e.y, angle});
}
/// One Euler angle of the world rotation in [0, 360).
inline float EulersAngleX(const engine::Transform& t) {
  float a = t.EulerAngles().x;
  return a < 0 ? a + 360 : a;
}
inline float EulersAngleY(const engine::Transform& t) {
  float a = t.EulerAngles().y;
  return a < 0 ? a + 360 : a;
}
inline float EulersAngleZ(const engine::Transform& t) {
  float a = t.EulerAngles().z;
  return a < 0 ? a + 360 : a;
}

/// World position, rotation and local scale taken from `target`.
inline void Clone(engine::Transform& t, const engine::Transform& target) {
  t.SetPosition(target.Position());
  t.SetRotation(target.Rotation());
  t.SetLocalScale(target.LocalScale());
}
inline void ClonePosition(engine::Transform& t, const engine::Transform& target) {
  t.SetPosition(target.Position());
}

/// A new list of the direct children's transforms in sibling order.
inline std::vector<engine::Transform*> GetChildren(const engine::Transform& t) {
  std::vector<engine::Transform*> children;
  for (engine::SceneObject* child : t.Owner().Children()) children.push_back(&child->GetTransform());
  return children;
}
/// Orders the direct children by `key` (stable, ascending) and gives them sibling indices 0, 1, 2, ...
template <class Key>
void Sort(engine::Transform& t, Key key) {
  std::vector<engine::SceneObject*> children = t.Owner().Children();
  // Insertion sort: stable, and child lists are short.
  for (size_t i = 1; i < children.size(); ++i)
    for (size_t j = i; j > 0 && key(*children[j]) < key(*children[j - 1]); --j) std::swap(children[j], children[j - 1]);
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}
/// Sort by object name, compared byte by byte (the game's culture is the invariant one).
inline void SortAlphabetically(engine::Transform& t) {
  Sort(t, [](const engine::SceneObject& o) -> const std::string& { return o.Name(); });
}

// Child removal and activation, as on the object.
inline void DestroyChildren(engine::Transform& t) {
  ExtensionsGameObject::DestroyChildren(t.Owner());
}
inline void DestroyChildrenImmediate(engine::Transform& t) {
  ExtensionsGameObject::DestroyChildrenImmediate(t.Owner());
}
inline void SetActiveChildren(engine::Transform& t, bool isActive) {
  ExtensionsGameObject::SetActiveChildren(t.Owner(), isActive);
}
/// Destroys the transform's object at once; nothing for none.
inline void TryRemove(engine::Transform* t) {
  if (t) ExtensionsGameObject::TryRemove(&t->Owner());
}

}  // namespace ostrel::ExtensionsTransform
