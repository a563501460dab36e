#pragma once
// Fades and gates a subtree. Alpha multiplies down through nested groups; a group that is not interactable
// disables the selectables below it yet still catches rays; blocksRaycasts false lets rays pass through the
// subtree. ignoreParentGroups stops the walk at this group.

#include "engine/scene/component.h"
#include "engine/tween/alpha_target.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component, public ITweenAlphaTarget {
 public:
  static void Describe(Fields<CanvasGroup>& fields);

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }
  /// Fade tweens and animator alpha tracks drive the group's alpha.
  float TweenAlpha() const override { return alpha; }
  void SetTweenAlpha(float value) override { alpha = value; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

  /// The product of the enabled groups' alphas on the object and above it.
  static float AlphaAt(const SceneObject& object);
  /// For walks down the tree: the alpha below `object`, given `above` (that of the groups over it).
  static float AlphaBelow(SceneObject& object, float above);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
